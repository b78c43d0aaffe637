/*
 * Bends the timing of an inner action without changing its length. The ease is the action that
 * gets stepped; the inner one is started and stopped along with it but only receives update() with
 * the eased progress. Two macros generate the concrete classes, pairing each curve with the one
 * used for its reverse. The second macro also carries a period or rate, which clones and reverses
 * take over unchanged.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/Easing.h"

namespace loom {

ActionEase::~ActionEase() { releaseAndClear(inner_); }

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    // Copies the length once, here; a later change to the inner action's duration would not reach
    // the ease.
    initWithDuration(action->getDuration());
    assignRetained(inner_, action);
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action may already have ended itself, for instance through a callback in its
    // update().
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// Back and elastic curves leave the range 0 to 1 on the way, so the inner action must cope with
// values such as -0.1 or 1.1.
void ActionEase::update(float t) { inner_->update(ease(t)); }


// Reverse names the class that eases the reversed inner action. Played backwards, a slow start
// becomes a slow end, so In pairs with Out, while an InOut curve is its own partner. The cast is
// needed because reverse() returns a FiniteTimeAction and an ease wraps only an ActionInterval; it
// yields null, and so does the ease's reverse(), when the inner action has no reverse or one of
// another type.
#define LOOM_EASE_IMPL(Name, Reverse, Formula)                                  \
    Name* Name::create(ActionInterval* action) {                                \
        if (!action) return nullptr;                                            \
        auto* e = new Name();                                                   \
        e->initWithAction(action);                                              \
        e->autorelease();                                                       \
        return e;                                                               \
    }                                                                           \
    Name* Name::clone() const { return create(inner_->clone()); }              \
    FiniteTimeAction* Name::reverse() const {                                   \
        auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());             \
        return r ? Reverse::create(r) : nullptr;                                \
    }                                                                           \
    float Name::ease(float t) const { return Formula; }

// Each line must match a class declared in the header; the formula sees the parameter t of ease().
LOOM_EASE_IMPL(EaseSineIn, EaseSineOut, easing::sineIn(t))
LOOM_EASE_IMPL(EaseSineOut, EaseSineIn, easing::sineOut(t))
LOOM_EASE_IMPL(EaseSineInOut, EaseSineInOut, easing::sineInOut(t))
LOOM_EASE_IMPL(EaseBackIn, EaseBackOut, easing::backIn(t))
LOOM_EASE_IMPL(EaseBackOut, EaseBackIn, easing::backOut(t))
LOOM_EASE_IMPL(EaseBackInOut, EaseBackInOut, easing::backInOut(t))
LOOM_EASE_IMPL(EaseBounce, EaseBounce, t)
LOOM_EASE_IMPL(EaseBounceIn, EaseBounceOut, easing::bounceIn(t))
LOOM_EASE_IMPL(EaseBounceOut, EaseBounceIn, easing::bounceOut(t))
LOOM_EASE_IMPL(EaseBounceInOut, EaseBounceInOut, easing::bounceInOut(t))

#undef LOOM_EASE_IMPL

#define LOOM_PARAM_EASE_IMPL(Name, Reverse, Field, Formula)                     \
    Name* Name::create(ActionInterval* action, float param) {                   \
        if (!action) return nullptr;                                            \
        auto* e = new Name();                                                   \
        e->initWithAction(action);                                              \
        e->Field = param;                                                       \
        e->autorelease();                                                       \
        return e;                                                               \
    }                                                                           \
    Name* Name::clone() const { return create(inner_->clone(), Field); }       \
    FiniteTimeAction* Name::reverse() const {                                   \
        auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());             \
        return r ? Reverse::create(r, Field) : nullptr;                         \
    }                                                                           \
    float Name::ease(float t) const { return Formula; }

LOOM_PARAM_EASE_IMPL(EaseElasticIn, EaseElasticOut, period_, easing::elasticIn(t, period_))
LOOM_PARAM_EASE_IMPL(EaseElasticOut, EaseElasticIn, period_, easing::elasticOut(t, period_))
LOOM_PARAM_EASE_IMPL(EaseIn, EaseOut, rate_, easing::easeIn(t, rate_))
LOOM_PARAM_EASE_IMPL(EaseOut, EaseIn, rate_, easing::easeOut(t, rate_))
LOOM_PARAM_EASE_IMPL(EaseInOut, EaseInOut, rate_, easing::easeInOut(t, rate_))

#undef LOOM_PARAM_EASE_IMPL

}  // namespace loom
