// Scheduler: per-frame updates and timed calls, run once per frame by the
// director. A target's updates and timers can be paused and resumed; a
// paused timer keeps its elapsed time and continues where it stopped.
//
// Updates run first, in priority order (lower first; the action manager runs
// at kPrioritySystem), then timers in the order they were scheduled.
// Scheduling and unscheduling from inside a callback is safe: removals take
// effect at once (a removed entry is never called again) and the storage is
// compacted after the pass; entries added during a pass run from the next
// frame.
//
// A timer's elapsed time is kept across calls, so a timer of interval 0.25
// called at 60 fps fires every 15 frames without drifting.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace loom {

constexpr unsigned int kRepeatForever = UINT_MAX - 1;

class Scheduler {
public:
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    // Time scale (1 = normal), applied to the dt handed to everything.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // --- Per-frame updates (one per target) -----------------------------------
    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> fn);
    void unscheduleUpdate(Ref* target);

    // --- Timers ------------------------------------------------------------------
    // Calls target->selector(elapsed) every `interval` seconds (0: every
    // frame), `repeat` more times after the first (kRepeatForever), the
    // first call after `delay` (or after `interval` when delay is 0).
    // Scheduling the same selector again updates its interval.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
        schedule(selector, target, interval, kRepeatForever, 0, paused);
    }
    // The same with a callable identified by (target, key).
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                  float interval, unsigned int repeat, float delay, bool paused);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    void unscheduleAllForTarget(Ref* target);  // updates and timers
    void unscheduleAll();  // except system-priority updates
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const Ref* target) const;

    // --- Pausing ------------------------------------------------------------------
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

private:
    struct TargetRecord {
        bool paused = false;
        int entries = 0;
    };
    struct UpdateEntry;
    struct Timer;
    TargetRecord* recordFor(Ref* target, bool paused);
    void fire(Timer* t, float dt);
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // by priority
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const Ref*, TargetRecord> targets_;
    float timeScale_ = 1;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace loom
