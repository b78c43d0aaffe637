// SdlInput: turns SDL events into the engine's input. The left mouse button
// is the one finger (touch id 0), converted from window pixels to frame
// pixels (origin top left) and handed to the GL view; Escape, Backspace and
// the Android back key are the back key; minimise/restore and close go to
// the callbacks the runner sets.
#pragma once

#include <SDL.h>

#include <functional>

namespace loom {

class GLView;

class SdlInput {
public:
    struct Callbacks {
        std::function<void()> minimized;   // the app goes to the background
        std::function<void()> restored;    // and comes back
        std::function<void()> closeRequested;
    };

    void setCallbacks(Callbacks c) { callbacks_ = std::move(c); }
    // Window size in window coordinates vs. frame size in pixels.
    void setScale(float windowToFrameX, float windowToFrameY) {
        scaleX_ = windowToFrameX;
        scaleY_ = windowToFrameY;
    }
    // The view that receives touches and keys (default: the shared one).
    void setView(GLView* view) { view_ = view; }

    // Handles one event; returns false when it asked the program to close.
    bool handleEvent(const SDL_Event& e);
    bool fingerDown() const { return down_; }

private:
    GLView* view() const;
    void touch(int phase, float wx, float wy);
    bool requestClose();

    Callbacks callbacks_;
    GLView* view_ = nullptr;
    float scaleX_ = 1, scaleY_ = 1;
    bool down_ = false;
    bool minimized_ = false;
    bool closed_ = false;
};

}  // namespace loom
