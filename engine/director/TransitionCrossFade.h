// TransitionCrossFade: the incoming scene is drawn over the outgoing one
// with its opacity rising from 0 to 255.
#pragma once

#include "engine/director/TransitionScene.h"

namespace loom {

class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Node* scene);
    float inSceneAlpha() const { return alpha_; }

protected:
    void updateProgress(float p) override;
    void visitScenes(const AffineTransform& parentToWorld) override;

private:
    float alpha_ = 0;
};

}  // namespace loom
