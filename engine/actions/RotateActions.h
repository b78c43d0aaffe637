// Rotation in degrees, clockwise: RotateBy (relative), RotateTo (to an
// angle, the short way round).
#pragma once

#include "engine/actions/Action.h"

namespace loom {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, delta_); }
    FiniteTimeAction* reverse() const override { return create(duration_, -delta_); }

private:
    float delta_ = 0;
    float start_ = 0;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(duration_, end_); }

private:
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace loom
