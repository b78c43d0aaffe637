/*
 * Runs actions on nodes through whole director frames, then checks where the node stands and how
 * many actions are still running. The fixture puts one node into a running layer; each test starts
 * actions on it and moves time with frames(count, step), where the step is 1/60 s unless given.
 * Frame lengths are chosen to end exactly on, just before or well past an action's end, because
 * that is where leftover time and rounding show. Later tests cover easing curves, callbacks, and
 * stopping or sharing actions.
 */
#include "../director/EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <string>
#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

class ActionTest : public EngineTest {
protected:
    // The base set-up goes first because the director used below comes from it. The layer has to
    // be running and the node inside it before frames can move the node's actions.
    void SetUp() override {
        EngineTest::SetUp();
        layer = Layer::create();
        director->runWithScene(layer);
        node = Node::create();
        layer->addChild(node);
    }
    // These pointers own nothing: the running scene keeps the layer and the layer keeps the node.
    Layer* layer = nullptr;
    Node* node = nullptr;
};

}  // namespace

TEST_F(ActionTest, IntervalActionsTakeExactlyTheirDuration) {
    node->runAction(MoveTo::create(0.5f, Point(60, 0)));
    // 29 frames are 29/30 of half a second, so x is 60 * 29/30 = 58. The 30th frame has to both
    // reach 60 and remove the action; ending a frame late would leave the count at 1.
    frames(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_NEAR(node->getPositionX(), 58, 1e-3);
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextAction) {
    // Holds the node's y position at the moment of the call, which shows whether the second move
    // had finished by then.
    std::vector<float> calledAtX;
    // Three 0.25 s moves at 0.1 s frames: the second begins inside frame 3.
    node->runAction(Sequence::create(MoveBy::create(0.25f, Point(25, 0)), MoveBy::create(0.25f, Point(0, 25)),
                                     CallFunc::create([&] { calledAtX.push_back(node->getPositionY()); }),
                                     MoveBy::create(0.25f, Point(-25, 0)), nullptr));
    // The 0.05 s left over from the first move go to the second: 0.05 / 0.25 * 25 = 5. If each
    // action began on a fresh frame, y would still be 0.
    frames(3, 0.1f);  // t = 0.3: first done, second 0.05 s in
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-4);
    frames(2, 0.1f);  // t = 0.5: second done, the call fires in the same step
    ASSERT_EQ(calledAtX.size(), 1u);
    EXPECT_NEAR(calledAtX[0], 25, 1e-4);
    // The third move has run 0.2 of its 0.25 s, so x is 25 - 20 = 5.
    frames(2, 0.1f);  // t = 0.7: third 0.2 s in
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    // t = 0.8 is past the total of 0.75 s, so the move stops at its end and the sequence is
    // removed.
    frames(1, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ALongFrameRunsEveryActionItCovers) {
    std::vector<int> order;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { order.push_back(1); }),
                                     DelayTime::create(0.1f), CallFunc::create([&] { order.push_back(2); }),
                                     MoveTo::create(0.1f, Point(10, 10)), nullptr));
    // One frame of 1 s covers all 0.3 s of the sequence. Both calls still have to run, in order,
    // and the move has to land on its target although it never gets a frame of its own.
    frames(1, 1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(node->getPosition(), Point(10, 10));
}

TEST_F(ActionTest, ManyShortStepsDoNotDrift) {
    // 60 chained 1/60 s moves take one second of 1/60 frames: 60 frames.
    std::vector<FiniteTimeAction*> steps;
    // 1/60 is not exact in binary, so 60 summed durations could end a frame early or late. The
    // counts after frame 59 and frame 60 rule out both.
    for (int i = 0; i < 60; ++i) steps.push_back(MoveBy::create(1.0f / 60, Point(1, 0)));
    node->runAction(Sequence::createWithArray(steps));
    frames(59);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsItsLongest) {
    node->setOpacity(0);
    node->runAction(Spawn::create(Show::create(), FadeIn::create(0.5f), MoveTo::create(1.0f, Point(100, 0)), nullptr));
    // Hidden after the action was started: finding the node visible later proves that Show works
    // in a frame step and not inside runAction.
    node->setVisible(false);
    // After 0.5 s the fade is complete at 255 while the move is halfway at 50, so the spawn has to
    // keep running past its shorter members.
    frames(30);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesOverTheOvershoot) {
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Point(-10, 0)),
                                                           MoveBy::create(0.5f, Point(10, 0)), nullptr)));
    // The quarter second left after two 1 s cycles is half of the first move: -10 * 0.25 / 0.5 =
    // -5.
    frames(1, 1.25f);  // two full cycles and a quarter into the next
    EXPECT_NEAR(node->getPositionX(), -5, 1e-3);
    // 600 frames are 10 s, or ten whole cycles, so the node has to be back at the same point. The
    // tolerance is wider to allow for rounding that adds up over the frames.
    frames(600);
    EXPECT_NEAR(node->getPositionX(), -5, 1e-2);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenTimes) {
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }), nullptr), 3));
    // 0.25 s hold two full rounds of 0.1 s, and the third round starts with the remaining 0.05 s.
    frames(1, 0.25f);
    EXPECT_EQ(calls, 2);
    // Another 2.5 s would fit many more rounds, but just one call is left of the three.
    frames(10, 0.25f);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, JumpFollowsParabolicHopsAndLandsOnTarget) {
    // Two hops of height 40 share the second, so each lasts 0.5 s and peaks at its middle. At 0.25
    // s the node is a quarter of the way along, x = 25, at y = 40.
    node->runAction(JumpTo::create(1.0f, Point(100, 0), 40, 2));
    frames(1, 0.25f);  // top of the first hop
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
    frames(1, 0.25f);  // between hops, on the ground
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    frames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Point(100, 0));
}

// One row of the table: prepare sets up the node, make builds the action, check looks at the node
// after the action has ended. make is a function so that the action is created inside the running
// test and not when the suite is registered.
struct InstantCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> prepare;
    std::function<void(Node*)> check;
};

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class SimpleActionTest : public ActionTest, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(SimpleActionTest, EndsInItsFinalState) {
    const InstantCase& c = GetParam();
    c.prepare(node);
    node->runAction(c.make());
    // 120 frames are 2 s, twice the longest duration in the table, so a new row has to stay below
    // that.
    frames(120);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    c.check(node);
}

// The rotate_by row expects 10 + 1800 = 1810, so rotation is not wrapped at 360. The lambda at the
// end turns each row's name into the test's suffix, so names have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SimpleActionTest,
    ::testing::Values(
        InstantCase{"hide", [] { return Hide::create(); }, [](Node*) {}, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        InstantCase{"show", [] { return Show::create(); }, [](Node* n) { n->setVisible(false); },
                    [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        InstantCase{"fade_out", [] { return FadeOut::create(0.5f); }, [](Node*) {},
                    [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        InstantCase{"fade_to", [] { return FadeTo::create(0.5f, 100); }, [](Node*) {},
                    [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        InstantCase{"scale_to_xy", [] { return ScaleTo::create(0.5f, 2, 3); }, [](Node*) {},
                    [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 2); EXPECT_FLOAT_EQ(n->getScaleY(), 3); }},
        InstantCase{"rotate_by", [] { return RotateBy::create(1, 1800); }, [](Node* n) { n->setRotation(10); },
                    [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 1810); }},
        // Blink ends with the visibility it started with.
        InstantCase{"blink", [] { return Blink::create(1, 3); }, [](Node*) {},
                    [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        InstantCase{"elastic_out_scale", [] { return EaseElasticOut::create(ScaleTo::create(0.75f, 1.0f), 0.5f); },
                    [](Node* n) { n->setScale(0.5f); }, [](Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, EaseActionsApplyTheirCurveToTheInnerAction) {
    // Made fresh for each case: the frame loop drains unused autoreleased objects.
    using Make = ActionInterval* (*)(ActionInterval*);
    // Pairs an ease action with the plain curve it should follow. wrap is a function pointer,
    // which the lambdas below convert to because they capture nothing.
    struct Case {
        Make wrap;
        float (*curve)(float);
    };
    const Case cases[] = {
        {[](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); }, easing::sineOut},
        {[](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); }, easing::sineIn},
        {[](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); }, easing::backIn},
        {[](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }, easing::backOut},
        {[](ActionInterval* a) -> ActionInterval* { return EaseBounceInOut::create(a); }, easing::bounceInOut},
        {[](ActionInterval* a) -> ActionInterval* { return EaseBounce::create(a); }, easing::linear},
    };
    for (const Case& c : cases) {
        // The node is reused and the last case still has 0.7 s to run, so its action is stopped.
        // The position is reset too, because MoveTo starts from wherever the node is.
        node->stopAllActions();
        node->setPosition(Point());
        node->runAction(c.wrap(MoveTo::create(1, Point(100, 0))));
        frames(1, 0.3f);
        // The curve replaces the elapsed fraction: without easing x would be 30. The EaseBounce
        // row is paired with linear and so expects exactly that 30.
        EXPECT_NEAR(node->getPositionX(), 100 * c.curve(0.3f), 1e-3);
    }
}

TEST_F(ActionTest, ProgressToAnimatesAProgressTimer) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    layer->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(0.15f, 80));
    // Half the duration gives the midpoint between the current 20 and the target 80, which is 50.
    frames(1, 0.075f);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
    frames(1, 0.075f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
}

TEST_F(ActionTest, StoppingFromACallbackEndsTheSequence) {
    int after = 0;
    // The first call stops the very sequence that is running it, so the rest of that step has to
    // notice this and skip the second call.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; }), nullptr));
    frames(2);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, CallbacksWithTargetsNodesAndObjects) {
    // A target for the three selector forms: no argument, the node that runs the action, and a
    // given object.
    struct Receiver : Ref {
        Node* gotNode = nullptr;
        Ref* gotObject = nullptr;
        int plain = 0;
        void onPlain() { ++plain; }
        void onNode(Node* n) { gotNode = n; }
        void onObject(Ref* o) { gotObject = o; }
    };
    // new leaves one reference with the test, dropped by release at the end, so the receiver
    // outlives the sequence that calls it.
    auto* r = new Receiver();
    Node* payload = Node::create();
    node->runAction(Sequence::create(CallFunc::create(r, loom_callfunc_selector(Receiver::onPlain)),
                                     CallFuncN::create(r, loom_callfuncN_selector(Receiver::onNode)),
                                     CallFuncO::create(r, loom_callfuncO_selector(Receiver::onObject), payload),
                                     nullptr));
    // None of the three calls takes any time, so a single frame runs them all.
    frames(1);
    EXPECT_EQ(r->plain, 1);
    EXPECT_EQ(r->gotNode, node);
    EXPECT_EQ(r->gotObject, payload);
    r->release();
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATimeButClonesRunAnywhere) {
    Node* other = Node::create();
    layer->addChild(other);
    MoveBy* move = MoveBy::create(0.5f, Point(10, 0));
    node->runAction(move);
    other->runAction(move);  // refused and logged
    // The clone has its own progress. other ends at 10 and not 20, so the refused action never
    // moved it.
    other->runAction(move->clone());
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10);
}

TEST_F(ActionTest, StopActionByTagLeavesTheOthers) {
    // runAction returns the action it was given, so the tag can be set after the start and still
    // be found.
    Action* a = node->runAction(MoveBy::create(1, Point(10, 0)));
    a->setTag(3);
    node->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(node->getActionByTag(3), a);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    // The rotation has no tag 3 and keeps running.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}
