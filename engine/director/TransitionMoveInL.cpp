#include "engine/director/TransitionMoveInL.h"

#include "engine/director/Director.h"

namespace loom {

TransitionMoveInL* TransitionMoveInL::create(float duration, Node* scene) {
    auto* t = new TransitionMoveInL();
    return finishCreate(t, t->initWithDuration(duration, scene));
}

void TransitionMoveInL::onEnter() {
    restPosition_ = inScene_->getPosition();
    TransitionScene::onEnter();
}

void TransitionMoveInL::updateProgress(float p) {
    const float w = Director::sharedDirector()->winSize().width;
    inScene_->setPosition(Point(restPosition_.x - w * (1 - p), restPosition_.y));
}

}  // namespace loom
