// GLView: the window or surface the game draws into, and the entry points
// through which the platform delivers input.
//
// The frame size is the surface size in pixels; the director's window size
// equals it, and window points are frame pixels. Touch coordinates come in
// pixels with the origin at the top left and go out as points with the
// origin at the bottom left (y = frame height - y).
#pragma once

#include "engine/base/Size.h"

#include <map>

namespace loom {

class Touch;

class GLView {
public:
    static GLView* sharedOpenGLView();
    virtual ~GLView();

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    Size getVisibleSize() const { return frameSize_; }

    // Presented by the platform after each drawn frame (no-op by default).
    virtual void swapBuffers() {}
    virtual bool isOpenGLReady() const { return true; }
    virtual void end() {}

    // --- Input, from the platform ----------------------------------------------
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    void handleKeyBack();
    void handleKeyMenu();
    // Cancels every finger still down (the app goes to the background).
    void cancelAllTouches();
    int activeTouchCount() const { return static_cast<int>(touches_.size()); }

protected:
    GLView();

private:
    enum class Phase { Begin, Move, End, Cancel };
    void handleTouches(Phase phase, int count, const int ids[], const float xs[], const float ys[]);

    Size frameSize_{768, 1024};
    std::map<int, Touch*> touches_;  // by platform id, retained
};

}  // namespace loom
