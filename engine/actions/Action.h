// Action: something a node does over time (move, fade, call back...).
// A node runs an action with runAction; the action manager steps it once per
// frame until it is done, then stops and releases it.
//
// Timing is exact: an interval action of duration d is done after steps
// whose dt add up to d, and composite actions (Sequence, Spawn, Repeat...)
// hand the unused part of a frame's time on to the next child, so chains of
// short actions do not drift.
//
// An action runs on one target at a time; run a clone() on a second node.
#pragma once

#include "engine/base/Ref.h"

namespace loom {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    // A fresh copy of the action (autoreleased, not started).
    virtual Action* clone() const = 0;
    // Retained copy (the caller owns it).
    Ref* copyWithZone(void* zone) override;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies the state at progress t in [0, 1].
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kActionTagInvalid;
};

// An action with a known duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one, or nullptr when there is none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

// Base of actions that take time. elapsed() counts in double precision so
// that many small steps add up to the duration exactly.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    // Time of the last step that went past the end (for Repeat).
    double overshoot() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0.0; }

protected:
    bool initWithDuration(float duration);
    double elapsed_ = 0;
};

// Base of actions that happen at once (duration 0).
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    bool done_ = false;
};

}  // namespace loom
