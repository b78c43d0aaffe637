// TransitionMoveInL: the incoming scene slides in from the left over the
// outgoing one, which stays in place.
#pragma once

#include "engine/director/TransitionScene.h"

namespace loom {

class TransitionMoveInL : public TransitionScene {
public:
    static TransitionMoveInL* create(float duration, Node* scene);

protected:
    void onEnter() override;
    void updateProgress(float p) override;

private:
    Point restPosition_;
};

}  // namespace loom
