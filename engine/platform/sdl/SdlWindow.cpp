#include "engine/platform/sdl/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace loom {

SdlWindow::~SdlWindow() { destroy(); }

bool SdlWindow::fail(const std::string& why) {
    error_ = why + ": " + SDL_GetError();
    log("window: %s", error_.c_str());
    destroy();
    return false;
}

bool SdlWindow::create(int frameWidth, int frameHeight, const std::string& title) {
    destroy();
    if (frameWidth <= 0 || frameHeight <= 0) {
        error_ = "bad frame size";
        return false;
    }
    frameW_ = frameWidth;
    frameH_ = frameHeight;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");

    // GLES 2.0 exactly: SDL's default minor version asks for 2.1, which
    // fails over GLX and leaves a black window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Fit the frame on the screen, keeping its proportions.
    float scale = 1.0f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float room = 0.92f;  // title bar and borders
        scale = std::min({1.0f, usable.w * room / frameWidth, usable.h * room / frameHeight});
    }
    winW_ = std::max(1, static_cast<int>(std::floor(frameWidth * scale)));
    winH_ = std::max(1, static_cast<int>(std::floor(frameHeight * scale)));

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW_, winH_,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail("cannot open the window");
    SDL_GLContext ctx = SDL_GL_CreateContext(window_);
    if (!ctx) return fail("cannot create a GLES2 context");
    context_ = ctx;
    if (SDL_GL_MakeCurrent(window_, ctx) != 0) return fail("cannot make the GL context current");
    SDL_GL_SetSwapInterval(1);

    int drawW = winW_, drawH = winH_;
    SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
    Renderer& r = Renderer::shared();
    r.resetAfterContextChange();
    r.setDefaultFramebuffer(0);
    r.setViewSize(Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    r.setViewport(0, 0, drawW, drawH);
    input_.setScale(static_cast<float>(frameWidth) / winW_, static_cast<float>(frameHeight) / winH_);
    open_ = true;
    error_.clear();
    return true;
}

void SdlWindow::destroy() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        TextureCache::shared().willLoseContext();
        Renderer::shared().flush();
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        Renderer::shared().contextLost();
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    open_ = false;
}

bool SdlWindow::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!input_.handleEvent(e)) open_ = false;
    }
    return open_;
}

void SdlWindow::swapBuffers() {
    if (!window_) return;
    Renderer::shared().flush();
    SDL_GL_SwapWindow(window_);
}

}  // namespace loom
