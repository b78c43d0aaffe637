// HeadlessGLContext: a current OpenGL ES 2.0 context with no window and no
// X server (EGL on Mesa's surfaceless platform), for tests, CI, the headless
// runner, screenshots and the JVM harness.
//
// The surfaceless platform has no default framebuffer, so the context draws
// into an offscreen framebuffer of the frame size, which it registers with
// the Renderer as "the screen" (viewport and projection set to the frame).
//
//     loom::HeadlessGLContext gl;
//     if (!gl.create(768, 1024)) { /* gl.lastError() */ }
//     ... draw a frame ...; gl.endFrame();   // once a frame
//     ... read pixels ...
//     gl.destroy();   // render textures keep their pixels for the next context
#pragma once

#include <string>

namespace loom {

class HeadlessGLContext {
public:
    HeadlessGLContext() = default;
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // Creates the context and makes it current; false (see lastError) if
    // EGL or GLES2 cannot be had.
    bool create(int width, int height);
    // Saves render textures' pixels, then tears the context down.
    void destroy();
    bool makeCurrent();
    // Ends a frame: hands its GL work over to be done. With no window there
    // is no swap to do it, and without this Mesa queues frame after frame
    // (about 10 MB each).
    void endFrame();
    bool isValid() const { return context_ != nullptr; }

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned int framebuffer() const { return fbo_; }
    const std::string& lastError() const { return error_; }

private:
    bool fail(const std::string& why);

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* config_ = nullptr;
    unsigned int fbo_ = 0;
    unsigned int colorTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

}  // namespace loom
