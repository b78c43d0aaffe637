/*
 * Runs child actions by turning the parent's progress into progress for each child. Sequence,
 * Spawn and Repeat multiply t by their duration to get elapsed seconds, then hand a child its own
 * fraction; RepeatForever has no total length and works on step(dt) instead. Parents retain their
 * children from creation to destruction. startWithTarget() must come before update(), since it
 * resets the bookkeeping. A child's callback may stop the parent, so the loops test target_ again
 * before going on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

namespace loom {

namespace {
// Tolerance in seconds for float progress that lands just short of a child's end: 0.7f * 10 is
// about 6.9999999, which still counts as reaching 7.
constexpr double kEpsilon = 1e-6;

std::vector<FiniteTimeAction*> nonNull(const std::vector<FiniteTimeAction*>& in) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : in)
        if (a) out.push_back(a);
    return out;
}

void retainAll(const std::vector<FiniteTimeAction*>& v) {
    for (FiniteTimeAction* a : v) a->retain();
}

void releaseAll(std::vector<FiniteTimeAction*>& v) {
    for (FiniteTimeAction* a : v) a->release();
    v.clear();
}

// The copies are not retained here; the createWithArray() that receives them does that.
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& v) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(v.size());
    for (FiniteTimeAction* a : v) out.push_back(a->clone());
    return out;
}
}  // namespace

// ---------------------------------------------------------------------------
// DelayTime
// ---------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

// ---------------------------------------------------------------------------
// Sequence
// ---------------------------------------------------------------------------

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return createWithArray({one, two});
}

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list = nonNull(actions);
    if (list.empty()) return nullptr;
    auto* s = new Sequence();
    s->actions_ = list;
    retainAll(s->actions_);
    // Summed in double to limit rounding over many children. Durations of 1, 0 and 2 give ends_ of
    // 1, 1 and 3, and a total of 3.
    double total = 0;
    for (FiniteTimeAction* a : list) {
        total += a->getDuration();
        s->ends_.push_back(total);
    }
    s->initWithDuration(static_cast<float>(total));
    s->autorelease();
    return s;
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const { return createWithArray(clones(actions_)); }

// Reverses the order as well as each child: Show, DelayTime(2) becomes DelayTime(2), Hide. One
// child without a reverse makes the whole result null.
FiniteTimeAction* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> rev;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return createWithArray(rev);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child starts here. update() starts each one when its turn comes, so it sees the node as
    // the earlier children left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped when they ended, later ones
    // have not started.
    if (currentStarted_ && current_ < actions_.size() && actions_[current_]->getTarget())
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double time = t * static_cast<double>(duration_);
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = current_ ? ends_[current_ - 1] : 0.0;
        const double end = ends_[current_];
        // The t >= 1 test completes all remaining children whatever the rounding of time.
        if (t >= 1 || time + kEpsilon >= end) {
            // Finished within this step: the rest of the time goes on to
            // the next child in the same update.
            a->update(1);
            // The child's own update may already have stopped it.
            if (a->getTarget()) a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // No division by zero for t >= 0: a child of zero length has end equal to start and took
        // the branch above.
        a->update(static_cast<float>((time - start) / (end - start)));
        break;
    }
}

// ---------------------------------------------------------------------------
// Spawn
// ---------------------------------------------------------------------------

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return createWithArray({one, two});
}

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list = nonNull(actions);
    if (list.empty()) return nullptr;
    auto* s = new Spawn();
    s->actions_ = list;
    retainAll(s->actions_);
    float longest = 0;
    // The parent lasts as long as its longest child; shorter ones finish early inside update().
    for (FiniteTimeAction* a : list) longest = std::max(longest, a->getDuration());
    s->initWithDuration(longest);
    s->autorelease();
    return s;
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const { return createWithArray(clones(actions_)); }

FiniteTimeAction* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> rev;
    for (FiniteTimeAction* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        rev.push_back(r);
    }
    return createWithArray(rev);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Sizes the flags that update() indexes without a check, and clears them for a new run.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // The size test covers a stop() before the first start, when finished_ is still empty.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = t * static_cast<double>(duration_);
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const double d = a->getDuration();
        double local = 1;
        // With durations 1 and 4, t = 0.5 means 2 s: the first child gets 1 and ends, the second
        // gets 0.5. A child of zero length keeps local at 1 and ends in the first update.
        if (t < 1 && d > 0 && time + kEpsilon < d) local = time / d;
        a->update(static_cast<float>(local));
        if (local >= 1) {
            // Keeps later updates from giving the child its final update(1) again.
            finished_[i] = true;
            if (a->getTarget()) a->stop();
        }
    }
}

// ---------------------------------------------------------------------------
// Repeat
// ---------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    assignRetained(r->inner_, action);
    // Zero times counts as one run.
    r->times_ = times ? times : 1;
    r->initWithDuration(action->getDuration() * r->times_);
    r->autorelease();
    return r;
}

Repeat::~Repeat() { releaseAndClear(inner_); }

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    // The first run starts here; update() starts the later ones.
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

// One call may complete several runs. With an inner duration of 0.5 and 4 times, a first update at
// t = 0.8 means 1.6 s: three runs finish, and the fourth gets (1.6 - 1.5) / 0.5 = 0.2. An inner
// action of zero length completes all its runs in the first update.
void Repeat::update(float t) {
    const double d = inner_->getDuration();
    const double time = t * static_cast<double>(duration_);
    while (target_ && done_ < times_) {
        const double start = done_ * d;
        const double end = start + d;
        if (t >= 1 || time + kEpsilon >= end) {
            inner_->update(1);
            if (inner_->getTarget()) inner_->stop();
            ++done_;
            // Not restarted after the last run, which would leave the inner action running.
            if (done_ < times_ && target_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(static_cast<float>((time - start) / d));
        break;
    }
}

// ---------------------------------------------------------------------------
// RepeatForever
// ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    assignRetained(r->inner_, action);
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() { releaseAndClear(inner_); }

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

// If a 1 s inner action stands at 0.9 s and dt is 0.3, the 0.2 s left over goes to the next run,
// so the rhythm does not drift with the frame rate. The guard limits one step to 1000 restarts.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Restart as often as the step covers, handing on the overshoot.
    for (int guard = 0; target_ && inner_->isDone() && guard < 1000; ++guard) {
        // Read before stop() and the restart, which begins a new run.
        const double over = inner_->overshoot();
        if (inner_->getTarget()) inner_->stop();
        if (!target_) return;
        inner_->startWithTarget(target_);
        // An inner action of zero length would be done again at once, so it is restarted once per
        // step and left for the next.
        if (inner_->getDuration() <= 0) break;
        inner_->step(static_cast<float>(over));
    }
}

}  // namespace loom
