#include "engine/services/Clock.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <chrono>
#include <thread>

namespace {

using loom::Clock;

int64_t systemMillis() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

struct ClockFixture : ::testing::Test {
    void TearDown() override { Clock::setOffsetMicros(0); }
};

TEST_F(ClockFixture, ReadsTheSystemTimeWithoutAnOffset) {
    const loom::TimeOfDay t = Clock::timeOfDay();
    EXPECT_NEAR(static_cast<double>(t.seconds * 1000 + t.microseconds / 1000),
                static_cast<double>(systemMillis()), 1000.0);
    EXPECT_GE(t.microseconds, 0);
    EXPECT_LT(t.microseconds, 1000000);
}

TEST_F(ClockFixture, SettingAndAdvancingMoveTheClockAndItRunsOn) {
    Clock::setNowMillis(1766476800123);  // --clock-ms
    EXPECT_NEAR(static_cast<double>(Clock::nowMillis()), 1766476800123.0, 50.0);
    Clock::advanceSeconds(86400);  // clock +86400
    EXPECT_NEAR(static_cast<double>(Clock::nowMillis()), 1766476800123.0 + 86400000.0, 50.0);
    Clock::advanceSeconds(0.5);
    const loom::TimeOfDay t = Clock::timeOfDay();
    EXPECT_EQ(t.seconds, 1766476800 + 86400);
    EXPECT_NEAR(t.microseconds, 623000, 50000);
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
    Clock::setNowMillis(1000);
    EXPECT_FALSE(Clock::isHeld());
    EXPECT_NEAR(static_cast<double>(Clock::nowMillis()), 1000.0, 50.0);
}

TEST_F(ClockFixture, TimesBefore1970KeepMicrosecondsInRange) {
    Clock::setNowMillis(-1500);
    const loom::TimeOfDay t = Clock::timeOfDay();
    EXPECT_EQ(t.seconds, -2);
    EXPECT_GE(t.microseconds, 400000);
    EXPECT_LT(t.microseconds, 1000000);
}

}  // namespace
