#include "engine/platform/headless/HeadlessGLContext.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace loom {

namespace {

EGLDisplay openDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY) return d;
    }
    // EGL_PLATFORM=surfaceless in the environment makes the plain call work.
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

HeadlessGLContext::~HeadlessGLContext() { destroy(); }

bool HeadlessGLContext::fail(const std::string& why) {
    error_ = why + " (EGL error 0x" + [] {
        char b[16];
        std::snprintf(b, sizeof b, "%x", eglGetError());
        return std::string(b);
    }() + ")";
    log("headless GL: %s", error_.c_str());
    destroy();
    return false;
}

bool HeadlessGLContext::create(int width, int height) {
    destroy();
    if (width <= 0 || height <= 0) {
        error_ = "bad frame size";
        return false;
    }
    width_ = width;
    height_ = height;

    EGLDisplay dpy = openDisplay();
    if (dpy == EGL_NO_DISPLAY) return fail("no EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return fail("eglInitialize failed");
    display_ = dpy;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI failed");

    // Ask for no window surface: the default EGL_WINDOW_BIT matches nothing here.
    const EGLint configAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                  EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint n = 0;
    if (!eglChooseConfig(dpy, configAttrs, &config, 1, &n) || n < 1) {
        // Surfaceless may offer configs without colour sizes; any ES2 one will do.
        const EGLint anyAttrs[] = {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(dpy, anyAttrs, &config, 1, &n) || n < 1) return fail("no GLES2 config");
    }
    config_ = config;

    const EGLint ctxAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttrs);
    if (ctx == EGL_NO_CONTEXT) return fail("eglCreateContext failed");
    context_ = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) return fail("eglMakeCurrent failed");

    // The screen: an RGBA texture behind a framebuffer of the frame size.
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("offscreen framebuffer incomplete");
    colorTexture_ = tex;
    fbo_ = fbo;
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    Renderer& r = Renderer::shared();
    r.resetAfterContextChange();
    r.setDefaultFramebuffer(fbo);
    r.setViewSize(Size(static_cast<float>(width), static_cast<float>(height)));
    r.setViewport(0, 0, width, height);
    error_.clear();
    return true;
}

bool HeadlessGLContext::makeCurrent() {
    if (!context_) return false;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void HeadlessGLContext::endFrame() {
    if (context_) glFlush();
}

void HeadlessGLContext::destroy() {
    EGLDisplay dpy = static_cast<EGLDisplay>(display_);
    if (context_) {
        makeCurrent();
        TextureCache::shared().willLoseContext();
        Renderer::shared().flush();
        if (fbo_) {
            GLuint f = fbo_;
            glDeleteFramebuffers(1, &f);
        }
        if (colorTexture_) {
            GLuint t = colorTexture_;
            glDeleteTextures(1, &t);
        }
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(dpy, static_cast<EGLContext>(context_));
        Renderer::shared().contextLost();
    }
    // The display stays initialised: other contexts in this process may share it.
    context_ = nullptr;
    display_ = nullptr;
    config_ = nullptr;
    fbo_ = colorTexture_ = 0;
}

}  // namespace loom
