// GLView: the window or surface the game draws into, and the entry points
// through which the platform delivers input.
//
// The frame size is the surface size in pixels; the director's window size
// equals it, and window points are frame pixels. Touch coordinates come in
// pixels with the origin at the top left and go out as points with the
// origin at the bottom left (y = frame height - y).
//
// The screen's density, in pixels per inch, is the platform's to tell
// (Android's DisplayMetrics.densityDpi, the browser's devicePixelRatio x 96,
// the desktop runner's --dpi); until it does, or after a value that is no
// density, the frame is taken for a typical screen of its size
// (typicalDensity), so layouts that size things in millimetres always have
// one. It may change while the game runs (a configuration change); screens
// built afterwards follow it.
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

    // Pixels per inch. A value that is not finite, not above 0 or beyond
    // 10000 forgets what was set (the typical density applies again).
    void setScreenDensity(float dpi);
    float getScreenDensity() const;
    bool hasScreenDensity() const { return screenDensity_ > 0; }
    // The density of a typical device with this frame: a 9.7-inch tablet
    // for frames up to 4:3 (768 x 1024: 132), a 10.1-inch one up to 16:10
    // (800 x 1280: 149), a phone beyond: 4.6 inches up to 720 px wide
    // (720 x 1280: 319), else 5.2 inches below 2:1 (1080 x 1920: 424) and
    // 6.5 inches from there (1080 x 2400: 405).
    static float typicalDensity(float width, float height);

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
    float screenDensity_ = 0;  // 0: not told
    std::map<int, Touch*> touches_;  // by platform id, retained
};

}  // namespace loom
