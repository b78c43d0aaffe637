#include "engine/platform/sdl/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>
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

    drawW_ = winW_;
    drawH_ = winH_;
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    Renderer& r = Renderer::shared();
    r.resetAfterContextChange();
    if (!makeScreen()) return fail("cannot make the offscreen frame");
    r.setDefaultFramebuffer(screenFbo_);
    r.setViewSize(Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    r.setViewport(0, 0, frameWidth, frameHeight);
    input_.setScale(static_cast<float>(frameWidth) / winW_, static_cast<float>(frameHeight) / winH_);
    open_ = true;
    error_.clear();
    return true;
}

bool SdlWindow::makeScreen() {
    Texture2D* t = Texture2D::createRenderTarget(frameW_, frameH_);
    if (!t) return false;
    assignRetained(screen_, t);
    return makeScreenFramebuffer();
}

bool SdlWindow::makeScreenFramebuffer() {
    const GLuint tex = screen_->glName();
    if (!tex) return false;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    screenFbo_ = fbo;
    screenTexture_ = tex;
    return ok;
}

void SdlWindow::destroy() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        Renderer::shared().flush();
        // The screen picture is redrawn every frame: no need to keep it.
        releaseAndClear(screen_);
        if (screenFbo_) {
            GLuint f = screenFbo_;
            glDeleteFramebuffers(1, &f);
            screenFbo_ = 0;
        }
        TextureCache::shared().willLoseContext();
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

void SdlWindow::present() {
    if (!window_ || !screen_) return;
    Renderer& r = Renderer::shared();
    r.flush();
    if (screen_->glName() != screenTexture_) {
        // Textures were rebuilt on this context: attach the new picture.
        GLuint f = screenFbo_;
        glDeleteFramebuffers(1, &f);
        makeScreenFramebuffer();
        r.setDefaultFramebuffer(screenFbo_);
        return;  // this frame went to the old picture
    }
    const float fw = static_cast<float>(frameW_), fh = static_cast<float>(frameH_);
    r.pushRenderTarget(0, drawW_, drawH_, fw, fh);
    r.clear({0, 0, 0, 1});
    // The offscreen picture keeps GL's row order: v = 0 is its bottom row.
    const Color4B white{255, 255, 255, 255};
    Quad q;
    q.bl = {{0, 0}, white, 0, 0};
    q.br = {{fw, 0}, white, 1, 0};
    q.tl = {{0, fh}, white, 0, 1};
    q.tr = {{fw, fh}, white, 1, 1};
    r.drawQuad(screen_, q, BlendFunc::disabled());
    r.popRenderTarget();
}

void SdlWindow::swapBuffers() {
    if (!window_) return;
    present();
    SDL_GL_SwapWindow(window_);
}

}  // namespace loom
