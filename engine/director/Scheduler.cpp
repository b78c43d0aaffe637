#include "engine/director/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace loom {

namespace {
// Timers compare accumulated time with a little slack, so that 90 steps of
// 1/60 s reach a 1.5 s delay despite rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::UpdateEntry {
    Ref* target;
    int priority;
    std::function<void(float)> fn;
    TargetRecord* record;
    bool removed = false;
};

struct Scheduler::Timer {
    Ref* target;
    SEL_SCHEDULE selector = nullptr;
    std::function<void(float)> fn;
    std::string key;
    float interval = 0;
    unsigned int repeat = kRepeatForever;
    float delay = 0;
    double elapsed = 0;
    unsigned int executed = 0;
    bool waitingDelay = false;
    TargetRecord* record;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetRecord* Scheduler::recordFor(Ref* target, bool paused) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        it = targets_.emplace(target, TargetRecord{}).first;
        it->second.paused = paused;
    }
    return &it->second;
}

// ---------------------------------------------------------------------------
// Updates
// ---------------------------------------------------------------------------

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> fn) {
    if (!target || !fn) return;
    unscheduleUpdate(target);
    auto e = std::make_unique<UpdateEntry>();
    e->target = target;
    e->priority = priority;
    e->fn = std::move(fn);
    e->record = recordFor(target, paused);
    e->record->entries++;
    if (updating_) {
        pendingUpdates_.push_back(std::move(e));
        dirty_ = true;
        return;
    }
    auto it = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& u) { return p < u->priority; });
    updates_.insert(it, std::move(e));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e->target == target && !e->removed) {
                e->removed = true;
                dirty_ = true;
            }
    if (!updating_) compact();
}

// ---------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!target || !selector) return;
    for (auto& t : timers_)
        if (!t->removed && t->target == target && t->selector == selector) {
            t->interval = interval;
            t->repeat = repeat;
            t->delay = delay;
            t->elapsed = 0;
            t->executed = 0;
            t->waitingDelay = delay > 0;
            return;
        }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->selector = selector;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->waitingDelay = delay > 0;
    t->record = recordFor(target, paused);
    t->record->entries++;
    timers_.push_back(std::move(t));
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    if (!target || !callback) return;
    unschedule(key, target);
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->fn = std::move(callback);
    t->key = key;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->waitingDelay = delay > 0;
    t->record = recordFor(target, paused);
    t->record->entries++;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    for (auto& t : timers_)
        if (!t->removed && t->target == target && t->selector == selector && !t->fn) {
            t->removed = true;
            dirty_ = true;
        }
    if (!updating_) compact();
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    for (auto& t : timers_)
        if (!t->removed && t->target == target && t->fn && t->key == key) {
            t->removed = true;
            dirty_ = true;
        }
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (targets_.find(target) == targets_.end()) return;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e->target == target) e->removed = true;
    for (auto& t : timers_)
        if (t->target == target) t->removed = true;
    dirty_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    // The system entries (the action manager) stay.
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e->priority != kPrioritySystem) e->removed = true;
    for (auto& t : timers_) t->removed = true;
    dirty_ = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    for (auto& t : timers_)
        if (!t->removed && t->target == target && t->selector == selector && !t->fn) return true;
    return false;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    for (auto& t : timers_)
        if (!t->removed && t->target == target && t->fn && t->key == key) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Pausing
// ---------------------------------------------------------------------------

void Scheduler::pauseTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // Entries added during the pass wait for the next frame: fixed counts.
    const std::size_t nUpdates = updates_.size();
    for (std::size_t i = 0; i < nUpdates; ++i) {
        UpdateEntry* e = updates_[i].get();
        if (!e->removed && !e->record->paused) e->fn(dt);
    }
    const std::size_t nTimers = timers_.size();
    for (std::size_t i = 0; i < nTimers; ++i) {
        Timer* t = timers_[i].get();
        if (!t->removed && !t->record->paused) fire(t, dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::fire(Timer* t, float dt) {
    t->elapsed += dt;
    double arg;
    if (t->waitingDelay) {
        if (t->elapsed + kTimeEpsilon < t->delay) return;
        arg = t->elapsed;
        t->elapsed -= t->delay;
        t->waitingDelay = false;
    } else if (t->interval <= 0) {
        arg = t->elapsed;
        t->elapsed = 0;
    } else {
        if (t->elapsed + kTimeEpsilon < t->interval) return;
        arg = t->elapsed;
        t->elapsed = std::fmod(t->elapsed, static_cast<double>(t->interval));
        if (t->elapsed + kTimeEpsilon >= t->interval) t->elapsed = 0;
    }
    t->executed++;
    const bool last = t->repeat != kRepeatForever && t->executed > t->repeat;
    if (last) {
        // Removed before the call: the callback may schedule it again.
        t->removed = true;
        dirty_ = true;
    }
    if (t->fn)
        t->fn(static_cast<float>(arg));
    else
        (t->target->*(t->selector))(static_cast<float>(arg));
}

void Scheduler::compact() {
    if (!dirty_ || updating_) return;
    dirty_ = false;
    auto dropRecord = [this](Ref* target, TargetRecord* r) {
        if (--r->entries == 0) targets_.erase(target);
    };
    for (auto* list : {&updates_, &pendingUpdates_}) {
        auto it = std::remove_if(list->begin(), list->end(), [&](const std::unique_ptr<UpdateEntry>& e) {
            if (!e->removed) return false;
            dropRecord(e->target, e->record);
            return true;
        });
        list->erase(it, list->end());
    }
    auto tit = std::remove_if(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Timer>& t) {
        if (!t->removed) return false;
        dropRecord(t->target, t->record);
        return true;
    });
    timers_.erase(tit, timers_.end());
    for (auto& e : pendingUpdates_) {
        const int p = e->priority;
        auto it = std::upper_bound(updates_.begin(), updates_.end(), p,
                                   [](int q, const std::unique_ptr<UpdateEntry>& u) { return q < u->priority; });
        updates_.insert(it, std::move(e));
    }
    pendingUpdates_.clear();
}

}  // namespace loom
