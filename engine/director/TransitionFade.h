// TransitionFade: the outgoing scene fades into a colour over the first
// half, the incoming scene fades out of it over the second half.
#pragma once

#include "engine/base/Color.h"
#include "engine/director/TransitionScene.h"

namespace loom {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Node* scene);  // through black
    static TransitionFade* create(float duration, Node* scene, const Color3B& color);
    ~TransitionFade() override;
    // The overlay's opacity now (0-255).
    uint8_t overlayOpacity() const;

protected:
    bool initWithColor(float duration, Node* scene, const Color3B& color);
    void updateProgress(float p) override;
    void visitScenes(const AffineTransform& parentToWorld) override;

private:
    LayerColor* overlay_ = nullptr;
};

}  // namespace loom
