#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/GLView.h"
#include "engine/director/KeypadDispatcher.h"
#include "engine/director/NotificationCenter.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/OpaqueCover.h"
#include "engine/scene/StillBackdrop.h"

#include <GLES2/gl2.h>

namespace loom {

Director* Director::sharedDirector() {
    static Director* director = new Director();  // lives for the process
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher()) {
    // Actions step before every other scheduled update of the frame.
    ActionManager* am = actionManager_;
    static struct ActionManagerKey : Ref {} key;
    scheduler_->scheduleUpdate(&key, Scheduler::kPrioritySystem, false, [am](float dt) { am->update(dt); });
}

// ---------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------

void Director::runWithScene(Node* scene) {
    if (!scene || runningScene_) {
        if (scene && runningScene_) replaceScene(scene);
        return;
    }
    endRequested_ = false;
    purged_ = false;
    assignRetained(nextScene_, scene);
    setNextScene();
}

void Director::replaceScene(Node* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    assignRetained(nextScene_, scene);
}

void Director::setNextScene() {
    Node* next = nextScene_;
    nextScene_ = nullptr;  // our reference moves to runningScene_
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A transition keeps the outgoing scene running until it ends; the
    // incoming scene of a finished transition is already running.
    const bool nextAlreadyRunning = runningTransition && runningTransition->inScene() == next &&
                                    runningTransition->isFinished();
    Node* old = runningScene_;
    if (old && !nextIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_) old->cleanup();
    }
    runningScene_ = next;
    if (old && !nextIsTransition) releaseUnusedTexturesFrames_ = 2;
    if (runningScene_ && !nextAlreadyRunning) {
        runningScene_->onEnter();
        if (!nextIsTransition) runningScene_->onEnterTransitionDidFinish();
    }
    if (old) old->release();
}

// ---------------------------------------------------------------------------
// Loop
// ---------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (endRequested_) {
        if (!purged_) {
            purge();
            if (openGLView_) openGLView_->end();
        }
        AutoreleasePool::current().drain();
        return;
    }
    if (!paused_) {
        scheduler_->update(nextDeltaTimeZero_ ? 0.0f : dt);
        nextDeltaTimeZero_ = false;
    }
    // The frame that enters a scene (and built it, in the touch or the call
    // that asked for it) uploads nothing: its pictures start on the next.
    const bool entersScene = nextScene_ != nullptr;
    if (nextScene_) setNextScene();
    if (!entersScene) TextureCache::shared().processAsyncLoads();
    if (drawingEnabled_) drawScene();
    ++totalFrames_;
    AutoreleasePool::current().drain();
    // Once a scene runs on its own, what only the scenes before it showed
    // leaves the GPU (after the drain: autoreleased sprites hold pictures).
    if (releaseUnusedTexturesFrames_ > 0) {
        --releaseUnusedTexturesFrames_;
        TextureCache::shared().removeUnusedTextures();
    }
}

void Director::drawScene() {
    Renderer& r = Renderer::shared();
    r.beginFrame();
    if (r.hasContext() && warmedContext_ != r.contextGeneration()) {
        // The first frame on a context also draws one transparent pixel with
        // the colour program, which changes nothing: a software rasteriser
        // builds a program's code on its first draw, which the first fade
        // (a colour layer over the screen) would otherwise pay for.
        warmedContext_ = r.contextGeneration();
        Quad q;
        q.bl.position = Point(0, 0);
        q.br.position = Point(1, 0);
        q.tl.position = Point(0, 1);
        q.tr.position = Point(1, 1);
        q.bl.color = q.br.color = q.tl.color = q.tr.color = Color4B{0, 0, 0, 0};
        r.drawColorQuad(q, BlendFunc::premultiplied());
    }
    // Panels that hide what lies under them (OpaqueCover) say where, first.
    OpaqueCover& covers = OpaqueCover::shared();
    covers.gather(runningScene_);
    if (runningScene_) runningScene_->visit(AffineTransform::identity());
    covers.clear();
    if (notificationNode_) notificationNode_->visit(AffineTransform::identity());
    r.endFrame();
    if (openGLView_) openGLView_->swapBuffers();
}

void Director::pause() { paused_ = true; }

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    // The time spent paused is not handed to actions and timers.
    nextDeltaTimeZero_ = true;
}

void Director::end() { endRequested_ = true; }

void Director::purge() {
    purged_ = true;
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        releaseAndClear(runningScene_);
    }
    releaseAndClear(nextScene_);
    if (notificationNode_) {
        notificationNode_->onExit();
        notificationNode_->cleanup();
        releaseAndClear(notificationNode_);
    }
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    // No scene is left to take a copy kept for the next one.
    StillBackdrop::keepCopyBetweenScenes(false);
}

void Director::reset() {
    purge();
    StillBackdrop::keepCopyBetweenScenes(true);
    actionManager_->removeAllActions();
    touchDispatcher_->setDispatchEvents(true);
    endRequested_ = false;
    purged_ = false;
    paused_ = false;
    nextDeltaTimeZero_ = false;
    AutoreleasePool::current().drain();
}

// ---------------------------------------------------------------------------
// Window and scaling
// ---------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) { openGLView_ = view; }

GLView* Director::openGLView() const { return openGLView_; }

Size Director::winSize() const {
    GLView* view = openGLView_ ? openGLView_ : GLView::sharedOpenGLView();
    return view->getFrameSize();
}

void Director::setContentScaleFactor(float factor) {
    if (factor <= 0) return;
    contentScaleFactor_ = factor;
    Texture2D::setContentScaleFactor(factor);
}

void Director::setAnimationInterval(double interval) {
    if (interval > 0) animationInterval_ = interval;
}

void Director::setDepthTest(bool on) {
    depthTest_ = on;
    if (Renderer::shared().hasContext()) setGLDefaultValues();
}

void Director::setGLDefaultValues() {
    Renderer& r = Renderer::shared();
    if (!r.hasContext()) return;
    if (depthTest_)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    r.invalidateStateCache();
}

void Director::setNotificationNode(Node* node) {
    if (node == notificationNode_) return;
    if (notificationNode_) {
        notificationNode_->onExit();
        notificationNode_->cleanup();
    }
    assignRetained(notificationNode_, node);
    if (notificationNode_) {
        notificationNode_->onEnter();
        notificationNode_->onEnterTransitionDidFinish();
    }
}

void Director::postComeToForeground() { NotificationCenter::shared().postNotification("event_come_to_foreground"); }

}  // namespace loom
