#include "engine/director/TransitionFade.h"

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"

#include <cmath>

namespace loom {

TransitionFade* TransitionFade::create(float duration, Node* scene) {
    return create(duration, scene, Color3B{0, 0, 0});
}

TransitionFade* TransitionFade::create(float duration, Node* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    return finishCreate(t, t->initWithColor(duration, scene, color));
}

TransitionFade::~TransitionFade() { releaseAndClear(overlay_); }

bool TransitionFade::initWithColor(float duration, Node* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    const Size win = Director::sharedDirector()->winSize();
    assignRetained(overlay_, LayerColor::create(Color4B{color.r, color.g, color.b, 0}, win.width, win.height));
    return overlay_ != nullptr;
}

uint8_t TransitionFade::overlayOpacity() const { return overlay_ ? overlay_->getOpacity() : 0; }

void TransitionFade::updateProgress(float p) {
    // Into the colour over the first half, out of it over the second.
    const float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
    overlay_->setOpacity(static_cast<uint8_t>(std::lround(255 * cover)));
}

void TransitionFade::visitScenes(const AffineTransform& parentToWorld) {
    Node* shown = progress_ < 0.5f ? outScene_ : inScene_;
    if (shown) shown->visit(parentToWorld);
    overlay_->visit(parentToWorld);
}

}  // namespace loom
