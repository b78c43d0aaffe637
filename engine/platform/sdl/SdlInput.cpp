#include "engine/platform/sdl/SdlInput.h"

#include "engine/director/GLView.h"

namespace loom {

namespace {
enum Phase { Begin, Move, End };
}

GLView* SdlInput::view() const { return view_ ? view_ : GLView::sharedOpenGLView(); }

void SdlInput::touch(int phase, float wx, float wy) {
    GLView* v = view();
    if (!v) return;
    const int ids[1] = {0};
    const float xs[1] = {wx * scaleX_};
    const float ys[1] = {wy * scaleY_};
    switch (phase) {
        case Begin: v->handleTouchesBegin(1, ids, xs, ys); break;
        case Move: v->handleTouchesMove(1, ids, xs, ys); break;
        default: v->handleTouchesEnd(1, ids, xs, ys); break;
    }
}

bool SdlInput::requestClose() {
    // Closing the last window sends both a window event and a quit event.
    if (!closed_) {
        closed_ = true;
        if (callbacks_.closeRequested) callbacks_.closeRequested();
    }
    return false;
}

bool SdlInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !down_) {
                down_ = true;
                touch(Begin, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (down_) touch(Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && down_) {
                down_ = false;
                touch(End, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK) {
                if (GLView* v = view()) v->handleKeyBack();
            } else if (e.key.keysym.sym == SDLK_MENU) {
                if (GLView* v = view()) v->handleKeyMenu();
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                minimized_ = true;
                if (down_) {
                    // The finger is lost with the window; end it where it is.
                    down_ = false;
                    if (GLView* v = view()) v->cancelAllTouches();
                }
                if (callbacks_.minimized) callbacks_.minimized();
            } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_EXPOSED) &&
                       minimized_) {
                minimized_ = false;
                if (callbacks_.restored) callbacks_.restored();
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                return requestClose();
            }
            break;
        case SDL_QUIT:
            return requestClose();
        default:
            break;
    }
    return true;
}

}  // namespace loom
