// Time of day: seconds and microseconds since 1970 (UTC), shifted by an offset
// that tests and the runner set to move the clock (`--clock-ms N` puts "now"
// at N ms; `clock +S` moves it S seconds on). The offset is process-wide.
// The clock can also be held at a time: it then reads exactly that time
// until it is held at another or set running again, which is how the
// headless runner makes the wall clock the frame clock.
#pragma once

#include <cstdint>

namespace loom {

struct TimeOfDay {
    int64_t seconds = 0;
    int32_t microseconds = 0;  // 0 .. 999999
};

class Clock {
public:
    static TimeOfDay timeOfDay();
    static int64_t nowMillis();

    // Makes the clock read `ms` now; it runs on from there.
    static void setNowMillis(int64_t ms);
    // Makes the clock read `ms` and stand still there.
    static void holdAtMillis(int64_t ms);
    static bool isHeld();
    static void advanceSeconds(double seconds);
    static void setOffsetMicros(int64_t offset);
    static int64_t offsetMicros();
};

}  // namespace loom
