// Actions made of actions: DelayTime, Sequence (one after another), Spawn
// (together), Repeat (n times) and RepeatForever.
//
//     node->runAction(Sequence::create(MoveTo::create(1, p),
//                                      CallFunc::create(this, loom_callfunc_selector(Me::arrived)),
//                                      nullptr));
//
// The trailing nullptr is accepted and ignored.
#pragma once

#include "engine/actions/Action.h"

#include <initializer_list>
#include <vector>

namespace loom {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(duration_); }
    FiniteTimeAction* reverse() const override { return create(duration_); }
};

class Sequence : public ActionInterval {
public:
    template <typename... A>
    static Sequence* create(A... actions) {
        return createWithArray({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    // Null entries are skipped; nullptr when nothing is left.
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    FiniteTimeAction* reverse() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> ends_;  // cumulative end time of each child
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    template <typename... A>
    static Spawn* create(A... actions) {
        return createWithArray({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    FiniteTimeAction* reverse() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

// Runs the inner action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 1;
    unsigned int done_ = 0;  // completed runs
};

// Restarts its inner action whenever it ends, carrying over the leftover
// time; never done (stop it, or remove the node).
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace loom
