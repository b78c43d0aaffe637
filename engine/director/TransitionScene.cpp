#include "engine/director/TransitionScene.h"

#include "engine/director/Director.h"
#include "engine/director/TouchDispatcher.h"

#include <algorithm>

namespace loom {

namespace {
constexpr double kEpsilon = 1e-6;
}  // namespace

TransitionScene::~TransitionScene() {
    releaseAndClear(inScene_);
    releaseAndClear(outScene_);
}

bool TransitionScene::initWithDuration(float duration, Node* scene) {
    if (!scene) return false;
    duration_ = std::max(duration, 0.0f);
    assignRetained(inScene_, scene);
    assignRetained(outScene_, Director::sharedDirector()->runningScene());
    if (outScene_ == inScene_) releaseAndClear(outScene_);
    setContentSize(Director::sharedDirector()->winSize());
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

void TransitionScene::onEnter() {
    Node::onEnter();
    Director::sharedDirector()->touchDispatcher()->setDispatchEvents(false);
    elapsed_ = 0;
    finished_ = false;
    inScene_->onEnter();
    inSceneEntered_ = true;
    progress_ = 0;
    updateProgress(0);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ + kEpsilon >= duration_) {
        finish();
        return;
    }
    progress_ = static_cast<float>(elapsed_ / duration_);
    updateProgress(progress_);
}

void TransitionScene::finish() {
    progress_ = 1;
    updateProgress(1);
    finished_ = true;
    unscheduleUpdate();
    Director::sharedDirector()->replaceScene(inScene_);
}

void TransitionScene::onExit() {
    Node::onExit();
    Director::sharedDirector()->touchDispatcher()->setDispatchEvents(true);
    if (outScene_) {
        outScene_->onExitTransitionDidStart();
        outScene_->onExit();
        outScene_->cleanup();
    }
    if (!inSceneEntered_) return;
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
    } else {
        // Replaced before it finished: the incoming scene goes too.
        inScene_->onExit();
        inScene_->cleanup();
        inSceneEntered_ = false;
    }
}

void TransitionScene::cleanup() { Node::cleanup(); }

void TransitionScene::visit(const AffineTransform& parentToWorld) {
    if (!visible_) return;
    if (finished_) {
        inScene_->visit(parentToWorld);
        return;
    }
    visitScenes(parentToWorld);
}

void TransitionScene::visitScenes(const AffineTransform& parentToWorld) {
    if (outScene_) outScene_->visit(parentToWorld);
    inScene_->visit(parentToWorld);
}

}  // namespace loom
