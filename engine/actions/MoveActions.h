// Movement: MoveTo / MoveBy (straight line) and JumpTo / JumpBy (hops of a
// given height, the number of jumps spread evenly over the duration).
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Point.h"

namespace loom {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }
    FiniteTimeAction* reverse() const override { return create(duration_, -delta_); }

protected:
    Point delta_;
    Point start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(duration_, end_); }
    FiniteTimeAction* reverse() const override { return nullptr; }

private:
    Point end_;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
    FiniteTimeAction* reverse() const override { return create(duration_, -delta_, height_, jumps_); }

protected:
    Point delta_;
    Point start_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override { return create(duration_, end_, height_, jumps_); }
    FiniteTimeAction* reverse() const override { return nullptr; }

private:
    Point end_;
};

}  // namespace loom
