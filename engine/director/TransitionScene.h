// TransitionScene: a scene that shows the outgoing scene and the incoming
// one over a duration, then hands over to the incoming scene. Touches are
// off while it runs. The incoming scene is entered when the transition
// starts and gets onEnterTransitionDidFinish when it ends; the outgoing
// scene exits (with cleanup) at the end.
//
// Subclasses place the two scenes for a progress p in [0, 1].
#pragma once

#include "engine/scene/Node.h"

namespace loom {

class TransitionScene : public Node {
public:
    ~TransitionScene() override;

    Node* inScene() const { return inScene_; }
    Node* outScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }
    float progress() const { return progress_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(const AffineTransform& parentToWorld) override;

protected:
    bool initWithDuration(float duration, Node* scene);
    // The state at progress p; called every frame, and with 1 at the end.
    virtual void updateProgress(float p) = 0;
    // Draws the scenes for the current progress (default: the outgoing
    // scene, then the incoming one over it).
    virtual void visitScenes(const AffineTransform& parentToWorld);
    void finish();

    Node* inScene_ = nullptr;
    Node* outScene_ = nullptr;
    float duration_ = 0;
    double elapsed_ = 0;
    float progress_ = 0;
    bool finished_ = false;
    bool inSceneEntered_ = false;
};

}  // namespace loom
