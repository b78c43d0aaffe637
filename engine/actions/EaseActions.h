// Ease actions: run an inner interval action with eased time.
//
//     bar->runAction(EaseSineOut::create(MoveTo::create(1.0f, p)));
//
// EaseBounce is the base of the bounce family; on its own it leaves the
// timing linear.
#pragma once

#include "engine/actions/Action.h"

namespace loom {

// Base of all eases. A subclass supplies only the curve through ease(), plus its own create(),
// clone() and reverse(); starting, stopping and updating the inner action are shared here.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    // Must succeed before the action is used: the other methods use inner_ without a null check,
    // so the factories turn down a null action first.
    bool initWithAction(ActionInterval* action);
    // The default passes progress through unchanged.
    virtual float ease(float t) const { return t; }
    // Retained by initWithAction() and released by the destructor.
    ActionInterval* inner_ = nullptr;
};

// Each curve is a class of its own because reverse() has to create a different type. This only
// declares the members; their bodies come from the implementation macro in the .cpp file, so a new
// curve needs a line in both places.
#define LOOM_EASE_CLASS(Name)                                   \
    class Name : public ActionEase {                            \
    public:                                                     \
        static Name* create(ActionInterval* action);            \
        Name* clone() const override;                           \
        FiniteTimeAction* reverse() const override;             \
                                                                \
    protected:                                                  \
        float ease(float t) const override;                     \
    };

LOOM_EASE_CLASS(EaseSineIn)
LOOM_EASE_CLASS(EaseSineOut)
LOOM_EASE_CLASS(EaseSineInOut)
LOOM_EASE_CLASS(EaseBackIn)
LOOM_EASE_CLASS(EaseBackOut)
LOOM_EASE_CLASS(EaseBackInOut)
LOOM_EASE_CLASS(EaseBounce)
LOOM_EASE_CLASS(EaseBounceIn)
LOOM_EASE_CLASS(EaseBounceOut)
LOOM_EASE_CLASS(EaseBounceInOut)

#undef LOOM_EASE_CLASS

// Elastic eases take a period (0.3 when not given).
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }

protected:
    // create() overwrites this each time, so the default that takes effect is the one in its
    // parameter list; keep the two equal.
    float period_ = 0.3f;
};

// As above, but create() takes the period, and the derived ease() reads it from the base.
#define LOOM_ELASTIC_CLASS(Name)                                           \
    class Name : public EaseElastic {                                      \
    public:                                                                \
        static Name* create(ActionInterval* action, float period = 0.3f);  \
        Name* clone() const override;                                      \
        FiniteTimeAction* reverse() const override;                        \
                                                                           \
    protected:                                                             \
        float ease(float t) const override;                                \
    };

LOOM_ELASTIC_CLASS(EaseElasticIn)
LOOM_ELASTIC_CLASS(EaseElasticOut)

#undef LOOM_ELASTIC_CLASS

// Polynomial eases with a rate (t^rate).
class EaseRate : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    // Replaced by create(), which has no default for the rate. With t^rate, a rate of 2 turns 0.5
    // into 0.25, and a rate of 1 leaves the timing linear.
    float rate_ = 2;
};

// Callers must give the rate, unlike the elastic period.
#define LOOM_RATE_CLASS(Name)                                     \
    class Name : public EaseRate {                                \
    public:                                                       \
        static Name* create(ActionInterval* action, float rate);  \
        Name* clone() const override;                             \
        FiniteTimeAction* reverse() const override;               \
                                                                  \
    protected:                                                    \
        float ease(float t) const override;                       \
    };

LOOM_RATE_CLASS(EaseIn)
LOOM_RATE_CLASS(EaseOut)
LOOM_RATE_CLASS(EaseInOut)

#undef LOOM_RATE_CLASS

}  // namespace loom
