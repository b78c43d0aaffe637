#include "EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"

#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

class Counter : public Layer {
public:
    static Counter* create() {
        auto* c = new Counter();
        c->init();
        c->autorelease();
        return c;
    }
    void tick(float dt) { ticks.push_back(dt); }
    void once(float) { ++onceCalls; }
    void update(float dt) override { updates.push_back(dt); }
    std::vector<float> ticks, updates;
    int onceCalls = 0;
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        c = Counter::create();
        director->runWithScene(c);
    }
    Counter* c = nullptr;
};

}  // namespace

TEST_F(SchedulerTest, OneTimeCallFiresOnceAfterItsDelay) {
    c->scheduleOnce(loom_schedule_selector(Counter::once), 1.5f);
    frames(89);
    EXPECT_EQ(c->onceCalls, 0);
    frames(1);
    EXPECT_EQ(c->onceCalls, 1);
    frames(200);
    EXPECT_EQ(c->onceCalls, 1);
}

TEST_F(SchedulerTest, DirectorPauseHoldsOneTimeCallsAndActionsWhereTheyWere) {
    c->scheduleOnce(loom_schedule_selector(Counter::once), 1.0f);
    Node* n = Node::create();
    c->addChild(n);
    n->runAction(MoveTo::create(1.0f, Point(60, 0)));
    frames(30);
    director->pause();
    EXPECT_TRUE(director->isPaused());
    frames(600);
    EXPECT_EQ(c->onceCalls, 0);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    director->resume();
    frames(1, 5.0f);  // the first frame after resume counts as no time
    EXPECT_EQ(c->onceCalls, 0);
    frames(29);
    EXPECT_EQ(c->onceCalls, 0);
    frames(1);
    EXPECT_EQ(c->onceCalls, 1);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
}

TEST_F(SchedulerTest, PausedTargetKeepsItsElapsedTime) {
    c->scheduleOnce(loom_schedule_selector(Counter::once), 1.0f);
    frames(30);
    c->pauseSchedulerAndActions();
    frames(100);
    EXPECT_EQ(c->onceCalls, 0);
    c->resumeSchedulerAndActions();
    frames(29);
    EXPECT_EQ(c->onceCalls, 0);
    frames(1);
    EXPECT_EQ(c->onceCalls, 1);
}

TEST_F(SchedulerTest, IntervalTimersDoNotDriftAndRepeatCounts) {
    c->schedule(loom_schedule_selector(Counter::tick), 0.25f, 2, 0);  // three calls in all
    frames(15);
    EXPECT_EQ(c->ticks.size(), 1u);
    frames(45);
    EXPECT_EQ(c->ticks.size(), 3u);
    EXPECT_NEAR(c->ticks[0], 0.25f, 1e-4);
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameWithDtAndStopWhenUnscheduled) {
    c->scheduleUpdate();
    frames(3);
    EXPECT_EQ(c->updates, (std::vector<float>{kFrame, kFrame, kFrame}));
    c->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(c->updates.size(), 3u);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndRescheduleFromInside) {
    int a = 0, b = 0;
    c->scheduleOnce([&](float) {
        ++a;
        c->unschedule("b");  // b is due in the same frame: it must not run
        c->scheduleOnce([&](float) { ++a; }, 0.5f, "a");
    }, 0.5f, "a");
    c->scheduleOnce([&](float) { ++b; }, 0.5f, "b");
    frames(30);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    frames(30);
    EXPECT_EQ(a, 2);
}

TEST_F(SchedulerTest, SchedulingBeforeEnteringWaitsForTheStage) {
    Counter* off = Counter::create();
    off->retain();  // kept across frames while off stage
    off->scheduleOnce(loom_schedule_selector(Counter::once), 0.1f);
    frames(30);
    EXPECT_EQ(off->onceCalls, 0);
    c->addChild(off);
    off->release();
    frames(6);
    EXPECT_EQ(off->onceCalls, 1);
}
