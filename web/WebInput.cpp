/*
 * Turns browser events into touches and back-key calls on the GLView, and into calls of the two
 * lifecycle functions. The static callbacks choose a phase and a finger id and pass client
 * coordinates to finger(), which drops what does not count, converts the position to frame
 * coordinates and sends one touch at a time. hidden_ and mouseDown_ decide what gets through.
 * attach() registers this object's address with the browser, so the object must stay in place
 * while events can arrive.
 */
#include "web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/director/GLView.h"
#include "web/WebCanvas.h"

namespace silkora::web {

namespace {

constexpr int kMouseFinger = 0;
constexpr int kTouchFingerBase = 1;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* input = static_cast<WebInput*>(self);
    // Only the main button presses or releases. Moves pass whatever button they report; finger()
    // decides whether they count.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    WebInput::Phase phase = WebInput::Phase::Move;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) phase = WebInput::Phase::Begin;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) phase = WebInput::Phase::End;
    input->finger(phase, kMouseFinger, e->clientX, e->clientY);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* input = static_cast<WebInput*>(self);
    WebInput::Phase phase = WebInput::Phase::Move;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = WebInput::Phase::Begin;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = WebInput::Phase::End;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = WebInput::Phase::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list holds the touches still resting on the screen as well, and without this test
        // they would repeat the phase of another finger.
        if (!t.isChanged) continue;
        input->finger(phase, kTouchFingerBase + static_cast<int>(t.identifier), t.clientX, t.clientY);
    }
    return true;  // no scrolling, no emulated mouse events after it
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    // Holding the key down repeats the event; only the first press goes back.
    if (std::strcmp(e->key, "Escape") != 0 || e->repeat) return false;
    static_cast<WebInput*>(self)->back();
    return true;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebInput*>(self)->visibility(e->hidden);
    return false;
}

}  // namespace

void WebInput::attach() {
    const char* target = canvas_.selector().c_str();
    emscripten_set_mousedown_callback(target, this, false, onMouse);
    // Moves and the release count wherever the pointer is, like a finger
    // sliding off the screen's edge.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onMouse);
    emscripten_set_touchstart_callback(target, this, false, onTouch);
    emscripten_set_touchmove_callback(target, this, false, onTouch);
    emscripten_set_touchend_callback(target, this, false, onTouch);
    emscripten_set_touchcancel_callback(target, this, false, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, onKey);
    emscripten_set_visibilitychange_callback(this, false, onVisibility);
}

void WebInput::finger(Phase phase, int id, double clientX, double clientY) {
    if (hidden_) return;
    if (id == kMouseFinger) {
        if (phase == Phase::Begin) mouseDown_ = true;
        else if (!mouseDown_) return;  // hovering is not touching
        // Cleared after the test above, so the release itself still reaches the view while a
        // second one is dropped.
        if (phase == Phase::End) mouseDown_ = false;
    }
    float x = 0, y = 0;
    canvas_.clientToFrame(clientX, clientY, x, y);
    auto* view = loom::GLView::sharedOpenGLView();
    const int ids[1] = {id};
    const float xs[1] = {x}, ys[1] = {y};
    switch (phase) {
    case Phase::Begin: view->handleTouchesBegin(1, ids, xs, ys); break;
    case Phase::Move: view->handleTouchesMove(1, ids, xs, ys); break;
    case Phase::End: view->handleTouchesEnd(1, ids, xs, ys); break;
    case Phase::Cancel: view->handleTouchesCancel(1, ids, xs, ys); break;
    }
}

void WebInput::back() {
    if (!hidden_) loom::GLView::sharedOpenGLView()->handleKeyBack();
}

void WebInput::visibility(bool hidden) {
    // A repeated report of the same state must not run the lifecycle functions twice.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // The release may happen while the page is hidden and is then not seen; without this, moves
    // after the return would count as a drag.
    mouseDown_ = false;
    if (hidden && lifecycle_.background) lifecycle_.background();
    if (!hidden && lifecycle_.foreground) lifecycle_.foreground();
}

}  // namespace silkora::web
