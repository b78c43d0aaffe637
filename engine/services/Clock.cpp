#include "engine/services/Clock.h"

#include <sys/time.h>

#include <atomic>
#include <cmath>

namespace loom {

namespace {

std::atomic<int64_t> g_offset{0};
std::atomic<bool> g_held{false};
std::atomic<int64_t> g_heldMicros{0};

int64_t systemMicros() {
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

}  // namespace

TimeOfDay Clock::timeOfDay() {
    const int64_t us = g_held.load() ? g_heldMicros.load() : systemMicros() + g_offset.load();
    TimeOfDay t;
    t.seconds = us / 1000000;
    int64_t rest = us % 1000000;
    if (rest < 0) {  // before 1970 after a large negative offset
        rest += 1000000;
        t.seconds -= 1;
    }
    t.microseconds = static_cast<int32_t>(rest);
    return t;
}

int64_t Clock::nowMillis() {
    const TimeOfDay t = timeOfDay();
    return t.seconds * 1000 + t.microseconds / 1000;
}

void Clock::setNowMillis(int64_t ms) {
    g_held.store(false);
    g_offset.store(ms * 1000 - systemMicros());
}

void Clock::holdAtMillis(int64_t ms) {
    g_heldMicros.store(ms * 1000);
    g_held.store(true);
}

bool Clock::isHeld() { return g_held.load(); }

void Clock::advanceSeconds(double seconds) {
    const auto step = static_cast<int64_t>(std::llround(seconds * 1e6));
    if (g_held.load()) g_heldMicros.fetch_add(step);
    else g_offset.fetch_add(step);
}

void Clock::setOffsetMicros(int64_t offset) {
    g_held.store(false);
    g_offset.store(offset);
}

int64_t Clock::offsetMicros() { return g_offset.load(); }

}  // namespace loom
