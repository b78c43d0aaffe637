#include "engine/director/TransitionCrossFade.h"

namespace loom {

TransitionCrossFade* TransitionCrossFade::create(float duration, Node* scene) {
    auto* t = new TransitionCrossFade();
    return finishCreate(t, t->initWithDuration(duration, scene));
}

void TransitionCrossFade::updateProgress(float p) { alpha_ = p; }

void TransitionCrossFade::visitScenes(const AffineTransform& parentToWorld) {
    if (outScene_) outScene_->visit(parentToWorld);
    // The whole incoming scene at one opacity, over the outgoing one.
    const float before = Node::drawOpacityScale();
    Node::setDrawOpacityScale(before * alpha_);
    inScene_->visit(parentToWorld);
    Node::setDrawOpacityScale(before);
}

}  // namespace loom
