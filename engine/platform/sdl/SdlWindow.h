// SdlWindow: the desktop window with an OpenGL ES 2.0 context.
//
// The frame (the device the game believes it runs on, default 600 x 800)
// is drawn at its full size into an offscreen picture, which swapBuffers
// shows in a window scaled down to fit the screen when the frame is larger.
// Screen captures therefore hold the frame's pixels, as on the device, and
// mouse positions are scaled back to frame pixels.
//
//     loom::SdlWindow win;
//     if (!win.create(768, 1024)) return 1;
//     win.setCallbacks({onBackground, onForeground, onClose});
//     while (win.pollEvents()) { director->mainLoop(dt); win.swapBuffers(); }
//     win.destroy();
#pragma once

#include "engine/platform/sdl/SdlInput.h"

#include <string>

struct SDL_Window;

namespace loom {

class Texture2D;

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its GL context current; false (see
    // lastError) when no GLES2 context can be had.
    bool create(int frameWidth = 600, int frameHeight = 800, const std::string& title = "Silkora");
    // Saves render textures' pixels, then closes the context and window.
    void destroy();
    bool isOpen() const { return window_ != nullptr; }

    // Handles every pending event; false once the window was asked to close.
    bool pollEvents();
    // Shows the frame in the window, then swaps.
    void swapBuffers();
    // Draws the frame into the window's back buffer (swapBuffers does it).
    void present();
    void setCallbacks(SdlInput::Callbacks c) { input_.setCallbacks(std::move(c)); }
    SdlInput& input() { return input_; }

    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }
    int windowWidth() const { return winW_; }
    int windowHeight() const { return winH_; }
    SDL_Window* handle() const { return window_; }
    const std::string& lastError() const { return error_; }

private:
    bool fail(const std::string& why);
    bool makeScreen();
    bool makeScreenFramebuffer();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Texture2D* screen_ = nullptr;     // the frame, drawn offscreen
    unsigned int screenFbo_ = 0;
    unsigned int screenTexture_ = 0;  // the texture name screenFbo_ draws into
    int drawW_ = 0, drawH_ = 0;       // the window's drawable, in pixels
    int frameW_ = 0, frameH_ = 0, winW_ = 0, winH_ = 0;
    bool open_ = false;
    SdlInput input_;
    std::string error_;
};

}  // namespace loom
