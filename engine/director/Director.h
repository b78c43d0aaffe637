// Director: runs the scenes and the frame loop.
//
// One frame is mainLoop(dt): (input has been delivered by the platform
// before) the scheduler runs actions and scheduled calls, a pending scene
// change takes effect, the texture cache uploads what its workers decoded
// (not on a frame that enters a scene), the running scene and the notification node are
// drawn (unless drawing is disabled, as in logic tests), and the
// autorelease pool is drained.
//
// Scenes are replaced, never stacked. Any node can be a scene (a bare layer
// run directly is allowed). replaceScene takes effect in the next mainLoop,
// after the scheduler; the old scene gets onExit and cleanup. A transition
// (TransitionFade & co.) is itself a scene node that the director runs;
// while it runs, touches reach neither scene.
//
//     Director* d = Director::sharedDirector();
//     d->setOpenGLView(GLView::sharedOpenGLView());
//     d->runWithScene(MainMenu::scene());
//     d->replaceScene(TransitionFade::create(0.5f, Next::scene(), Color3B{255, 255, 255}));
#pragma once

#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace loom {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Node;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* sharedDirector();

    // --- Scenes -------------------------------------------------------------------
    void runWithScene(Node* scene);
    void replaceScene(Node* scene);
    Node* runningScene() const { return runningScene_; }
    Node* getRunningScene() const { return runningScene_; }
    Node* nextScene() const { return nextScene_; }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- Loop -----------------------------------------------------------------------
    void mainLoop(float dt);
    // Draws one frame through the renderer (needs a GL context).
    void drawScene();
    void setDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    bool isDrawingEnabled() const { return drawingEnabled_; }
    unsigned long totalFrames() const { return totalFrames_; }

    // Pause stops actions and scheduled calls; resume continues them where
    // they were (the first frame after resume counts as no time).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Ends the running scene in the next frame; isEnded() tells runners to stop.
    void end();
    bool isEnded() const { return endRequested_; }
    // Whether the app may end itself on this platform. A browser tab may
    // not: the page would be left empty, so screens that quit on the back
    // key do nothing there. Kept by reset().
    void setEndingAllowed(bool allowed) { endingAllowed_ = allowed; }
    bool isEndingAllowed() const { return endingAllowed_; }
    // Exits the running scene and clears the scheduler, actions and input
    // handlers; the director can run a new first scene (tests, restarts).
    void reset();

    // --- Window and scaling -------------------------------------------------------
    void setOpenGLView(GLView* view);
    GLView* openGLView() const;
    GLView* getOpenGLView() const { return openGLView(); }
    // The window size: the GL view's frame size in pixels.
    Size winSize() const;
    Size getWinSize() const { return winSize(); }
    Size getVisibleSize() const { return winSize(); }
    Point getVisibleOrigin() const { return Point(0, 0); }
    void setContentScaleFactor(float factor);
    float contentScaleFactor() const { return contentScaleFactor_; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setAnimationInterval(double interval);
    double animationInterval() const { return animationInterval_; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    void setDepthTest(bool on);
    bool isDepthTest() const { return depthTest_; }
    // Re-applies GL state after a new context (blend on, depth test as set).
    void setGLDefaultValues();

    // Visited after the running scene every frame (retained).
    void setNotificationNode(Node* node);
    Node* notificationNode() const { return notificationNode_; }
    Node* getNotificationNode() const { return notificationNode_; }

    // --- Services -----------------------------------------------------------------
    Scheduler* scheduler() const { return scheduler_; }
    ActionManager* actionManager() const { return actionManager_; }
    TouchDispatcher* touchDispatcher() const { return touchDispatcher_; }
    KeypadDispatcher* keypadDispatcher() const { return keypadDispatcher_; }
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }

    // Posts "event_come_to_foreground" through the notification centre.
    void postComeToForeground();

private:
    Director();
    void setNextScene();
    void purge();

    Node* runningScene_ = nullptr;
    Node* nextScene_ = nullptr;
    Node* notificationNode_ = nullptr;
    GLView* openGLView_ = nullptr;
    Scheduler* scheduler_;
    ActionManager* actionManager_;
    TouchDispatcher* touchDispatcher_;
    KeypadDispatcher* keypadDispatcher_;

    float contentScaleFactor_ = 1;
    bool endingAllowed_ = true;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool depthTest_ = false;
    bool paused_ = false;
    bool nextDeltaTimeZero_ = false;
    // A scene replaced another: free what it left, on this frame and the
    // next (the transition that showed the old scene goes with the actions
    // that ran it, which the scheduler lets go of a frame later).
    int releaseUnusedTexturesFrames_ = 0;
    bool endRequested_ = false;
    bool purged_ = false;
    bool drawingEnabled_ = true;
    bool sendCleanupToScene_ = true;
    unsigned long totalFrames_ = 0;
    unsigned int warmedContext_ = 0;  // the context generation the colour program was first drawn on
};

}  // namespace loom
