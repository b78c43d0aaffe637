#include "engine/services/Clock.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <chrono>
#include <thread>

namespace {

using loom::Clock;

int64_t systemMicros() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

int64_t micros(const loom::TimeOfDay& t) { return t.seconds * 1000000 + t.microseconds; }

// A running clock that read `from` (microseconds) when the system clock read
// `since` reads, later, `from` plus what the system clock has moved on since:
// never less, and no more than it has moved by the time the reading is
// checked. However long a busy machine keeps the test waiting, only the upper
// bound moves. A reading in whole milliseconds may lie up to 999 us below.
::testing::AssertionResult ranOnFrom(int64_t readingMicros, int64_t from, int64_t since, int64_t floorUs = 0) {
    const int64_t latest = from + (systemMicros() - since);
    if (readingMicros >= from - floorUs && readingMicros <= latest) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "read " << readingMicros << " us, expected " << from - floorUs
                                         << " .. " << latest;
}

::testing::AssertionResult ranOnFromMillis(int64_t readingMillis, int64_t from, int64_t since) {
    return ranOnFrom(readingMillis * 1000, from, since, 999);
}

struct ClockFixture : ::testing::Test {
    void TearDown() override { Clock::setOffsetMicros(0); }
};

TEST_F(ClockFixture, ReadsTheSystemTimeWithoutAnOffset) {
    const int64_t before = systemMicros();
    const loom::TimeOfDay t = Clock::timeOfDay();
    EXPECT_TRUE(ranOnFrom(micros(t), before, before));
    EXPECT_GE(t.microseconds, 0);
    EXPECT_LT(t.microseconds, 1000000);
}

TEST_F(ClockFixture, SettingAndAdvancingMoveTheClockAndItRunsOn) {
    const int64_t setAt = systemMicros();
    Clock::setNowMillis(1766476800123);  // --clock-ms
    EXPECT_TRUE(ranOnFromMillis(Clock::nowMillis(), 1766476800123000, setAt));
    Clock::advanceSeconds(86400);  // clock +86400
    EXPECT_TRUE(ranOnFromMillis(Clock::nowMillis(), 1766476800123000 + 86400000000, setAt));
    Clock::advanceSeconds(0.5);
    const loom::TimeOfDay t = Clock::timeOfDay();
    EXPECT_TRUE(ranOnFrom(micros(t), 1766476800623000 + 86400000000, setAt));
    EXPECT_GE(t.microseconds, 0);
    EXPECT_LT(t.microseconds, 1000000);
}

// Held, the clock reads exactly the time it was held at, however long the
// caller takes; advancing moves the held time; setting it runs it again.
TEST_F(ClockFixture, AHeldClockStandsStillUntilMovedOrSetRunning) {
    Clock::holdAtMillis(1766476800016);
    EXPECT_TRUE(Clock::isHeld());
    const int64_t first = Clock::nowMillis();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(first, 1766476800016);
    EXPECT_EQ(Clock::nowMillis(), 1766476800016);
    EXPECT_EQ(Clock::timeOfDay().microseconds, 16000);
    Clock::advanceSeconds(86400.5);
    EXPECT_EQ(Clock::nowMillis(), 1766476800016 + 86400500);
    const int64_t setAt = systemMicros();
    Clock::setNowMillis(1000);
    EXPECT_FALSE(Clock::isHeld());
    EXPECT_TRUE(ranOnFromMillis(Clock::nowMillis(), 1000000, setAt));
}

TEST_F(ClockFixture, TimesBefore1970KeepMicrosecondsInRange) {
    Clock::setNowMillis(-1500);
    const loom::TimeOfDay t = Clock::timeOfDay();
    EXPECT_EQ(t.seconds, -2);
    EXPECT_GE(t.microseconds, 400000);
    EXPECT_LT(t.microseconds, 1000000);
}

}  // namespace
