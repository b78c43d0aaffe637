#include "engine/services/Clock.h"

#include <gtest/gtest.h>
#include <sys/time.h>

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

TEST_F(ClockFixture, TimesBefore1970KeepMicrosecondsInRange) {
    Clock::setNowMillis(-1500);
    const loom::TimeOfDay t = Clock::timeOfDay();
    EXPECT_EQ(t.seconds, -2);
    EXPECT_GE(t.microseconds, 400000);
    EXPECT_LT(t.microseconds, 1000000);
}

}  // namespace
