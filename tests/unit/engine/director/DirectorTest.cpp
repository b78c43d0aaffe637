/*
 * Drives the director frame by frame and checks the order in which scenes enter, finish, exit and
 * are cleaned up. Screens write their lifecycle calls, touches and notifications into one shared
 * log, so a single comparison shows both what happened and in which order across scenes. Scene
 * changes are requested first and take effect in a later frame, so most tests call frames()
 * between the request and the check. Further tests cover transitions, ending, the notification
 * node, observers and the application launch.
 */
#include "EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/director/Application.h"
#include "engine/director/NotificationCenter.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionMoveInL.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

// A screen that logs its lifecycle and the touches it gets.
class Screen : public Layer {
public:
    // The screen borrows the log, which has to outlive it, and needs it set before it first
    // enters. The autoreleased result lasts past the next drain only if someone retains it.
    static Screen* create(std::string name, std::vector<std::string>* log) {
        auto* s = new Screen();
        s->init();
        s->name_ = std::move(name);
        s->log_ = log;
        s->setTouchEnabled(true);
        s->autorelease();
        return s;
    }
    // This and the overrides below log before calling the base, so a screen's entry comes ahead of
    // anything the base call sets off.
    void onEnter() override {
        log_->push_back(name_ + ".enter");
        Layer::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ".finish");
        Layer::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Layer::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ".cleanup");
        Layer::cleanup();
    }
    void touchesBegan(const TouchSet&) override { log_->push_back(name_ + ".touch"); }
    void heard(Ref*) { log_->push_back(name_ + ".heard"); }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class DirectorTest : public EngineTest {
protected:
    // One log for all the screens of a test, which is what makes the order between two screens
    // visible.
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DirectorTest, RunsABareLayerAndReplacesScenesInTheNextFrame) {
    Screen* a = Screen::create("a", &log);
    director->runWithScene(a);
    EXPECT_EQ(director->runningScene(), a);
    Screen* b = Screen::create("b", &log);
    // Only requests the change; the running scene stays until the next frame.
    director->replaceScene(b);
    EXPECT_EQ(director->runningScene(), a);  // not yet
    frames(1);
    EXPECT_EQ(director->runningScene(), b);
    // The old scene is fully retired before the new one enters. With no transition, finish follows
    // enter directly.
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.finish", "a.exit", "a.cleanup", "b.enter", "b.finish"}));
}

TEST_F(DirectorTest, WindowSizeIsTheFrameSizeInPixels) {
    view->setFrameSize(1080, 1920);
    EXPECT_EQ(director->winSize(), Size(1080, 1920));
    director->setContentScaleFactor(1024.0f / 1920);
    EXPECT_NEAR(director->contentScaleFactor(), 0.5333f, 1e-4);
    director->setAnimationInterval(1.0 / 60);
    EXPECT_DOUBLE_EQ(director->animationInterval(), 1.0 / 60);
}

// make wraps the incoming scene in the transition under test.
struct TransitionCase {
    const char* name;
    std::function<Node*(Node*)> make;
};

class TransitionTest : public DirectorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, LastsItsDurationBlocksTouchesAndHandsOver) {
    Screen* out = Screen::create("out", &log);
    director->runWithScene(out);
    Screen* in = Screen::create("in", &log);
    director->replaceScene(GetParam().make(in));
    // Drops the entries from starting the first scene, so the next check sees the transition
    // alone.
    log.clear();
    frames(1);  // the transition starts
    // In its first frame the transition brings the new scene in while the old one has not exited,
    // so both are on stage.
    EXPECT_EQ(log, (std::vector<std::string>{"in.enter"}));
    log.clear();
    // Neither scene hears touches meanwhile.
    tap(10, 10);
    // 29/60 s is just short of the 0.5 s duration, so the second tap still has to be swallowed.
    frames(29);
    tap(10, 10);
    EXPECT_TRUE(log.empty());
    // Until the handover the running scene is the transition itself.
    EXPECT_NE(director->runningScene(), in);
    frames(1);  // 30 frames of 1/60 s after it started: the incoming scene takes over
    EXPECT_EQ(director->runningScene(), in);
    // The old scene is cleaned up before the new one hears that the transition is over.
    EXPECT_EQ(log, (std::vector<std::string>{"out.exit", "out.cleanup", "in.finish"}));
    log.clear();
    tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"in.touch"}));
    // This matters for the move-in row, whose scene starts off to the side and has to end exactly
    // at the origin.
    EXPECT_EQ(in->getPosition(), Point(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionTest,
    ::testing::Values(
        TransitionCase{"fade_white", [](Node* s) -> Node* { return TransitionFade::create(0.5f, s, Color3B{255, 255, 255}); }},
        TransitionCase{"cross_fade", [](Node* s) -> Node* { return TransitionCrossFade::create(0.5f, s); }},
        TransitionCase{"move_in_left", [](Node* s) -> Node* { return TransitionMoveInL::create(0.5f, s); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectorTest, FadeGoesIntoTheColourAndOutAgain) {
    director->runWithScene(Screen::create("out", &log));
    auto* fade = TransitionFade::create(1.0f, Screen::create("in", &log), Color3B{255, 255, 255});
    director->replaceScene(fade);
    // This frame only starts the fade; the counts below are measured from here.
    frames(1);
    // Opacity climbs to 255 in the first half and falls back in the second. 15 frames are 0.25 s,
    // half of the climb, so about 127.5.
    frames(15);
    EXPECT_NEAR(fade->overlayOpacity(), 128, 1);
    frames(15);
    EXPECT_NEAR(fade->overlayOpacity(), 255, 1);
    frames(15);
    EXPECT_NEAR(fade->overlayOpacity(), 128, 1);
}

TEST_F(DirectorTest, MoveInSlidesTheNewSceneFromTheLeft) {
    director->runWithScene(Screen::create("out", &log));
    Screen* in = Screen::create("in", &log);
    director->replaceScene(TransitionMoveInL::create(1.0f, in));
    frames(1);
    EXPECT_FLOAT_EQ(in->getPositionX(), -768);
    // Half of the second has passed, so half of the 768 is left to go.
    frames(30);
    EXPECT_NEAR(in->getPositionX(), -384, 1e-2);
}

TEST_F(DirectorTest, ReplacingDuringATransitionRetiresBothScenes) {
    director->runWithScene(Screen::create("a", &log));
    director->replaceScene(TransitionFade::create(0.5f, Screen::create("b", &log)));
    // One frame to start and nine of progress, 0.15 s, leave the 0.5 s fade unfinished.
    frames(10);
    Screen* c = Screen::create("c", &log);
    director->replaceScene(c);
    log.clear();
    frames(1);
    EXPECT_EQ(director->runningScene(), c);
    // Both scenes of the broken-off fade have to exit and be cleaned up, the outgoing one first,
    // before the new scene enters.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup", "b.exit", "b.cleanup", "c.enter", "c.finish"}));
    // The transition had switched touches off and never reached its normal end, so dispatching has
    // to be switched on again on this path too.
    EXPECT_TRUE(director->touchDispatcher()->isDispatchEvents());
}

TEST_F(DirectorTest, ActionsOfTheIncomingSceneRunDuringTheTransition) {
    director->runWithScene(Screen::create("a", &log));
    Screen* b = Screen::create("b", &log);
    Node* n = Node::create();
    b->addChild(n);
    // Started before its scene is running, so the action has to wait until the transition brings
    // the scene in.
    n->runAction(MoveTo::create(0.25f, Point(10, 0)));
    director->replaceScene(TransitionCrossFade::create(0.5f, b));
    // One frame starts the transition and 15 more cover the move's 0.25 s, while the 0.5 s
    // transition is still under way.
    frames(16);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}

TEST_F(DirectorTest, EndExitsTheSceneAndTellsRunnersToStop) {
    director->runWithScene(Screen::create("a", &log));
    log.clear();
    director->end();
    // The flag is set at once, but exit and cleanup are checked after one more frame.
    EXPECT_TRUE(director->isEnded());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup"}));
    EXPECT_EQ(director->runningScene(), nullptr);
}

TEST_F(DirectorTest, NotificationNodeRunsBesideTheScene) {
    director->runWithScene(Screen::create("a", &log));
    Node* overlay = Node::create();
    // The overlay is not a child of any scene, yet its actions have to move with the same frames.
    director->setNotificationNode(overlay);
    overlay->runAction(MoveTo::create(0.5f, Point(5, 5)));
    frames(30);
    EXPECT_EQ(overlay->getPosition(), Point(5, 5));
    // Takes the overlay out again, so the director does not keep it after the test.
    director->setNotificationNode(nullptr);
}

TEST_F(DirectorTest, NotificationsReachTheirObservers) {
    Screen* a = Screen::create("a", &log);
    Screen* b = Screen::create("b", &log);
    NotificationCenter& nc = NotificationCenter::shared();
    // These screens never run as scenes and are held by the autorelease pool alone. They last
    // through these checks because nothing drains it until further down.
    nc.addObserver(a, loom_callfuncO_selector(Screen::heard), "event_come_to_foreground", nullptr);
    nc.addObserver(b, loom_callfuncO_selector(Screen::heard), "other", nullptr);
    director->postComeToForeground();
    // b observes another name and has to stay silent.
    EXPECT_EQ(log, (std::vector<std::string>{"a.heard"}));
    nc.removeObserver(a, "event_come_to_foreground");
    director->postComeToForeground();
    EXPECT_EQ(log.size(), 1u);
    nc.removeAllObservers(b);
    EXPECT_FALSE(nc.hasObserver(b, "other"));
    // A node that goes away stops observing without being told.
    Screen* gone = Screen::create("gone", &log);
    nc.addObserver(gone, loom_callfuncO_selector(Screen::heard), "event_come_to_foreground", nullptr);
    // Frees the screen, whose sole reference was the pool's. If its registration were still there,
    // the next post would call into a destroyed object.
    AutoreleasePool::current().drain();
    director->postComeToForeground();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(DirectorTest, ApplicationLaunchesOnce) {
    struct App : Application {
        int launches = 0;
        bool applicationDidFinishLaunching() override {
            ++launches;
            return true;
        }
    };
    App app;
    // Constructing an Application is enough to make it the shared one.
    EXPECT_EQ(Application::sharedApplication(), &app);
    app.run();
    // A second run must not launch again, so the count stays at 1.
    app.run();
    EXPECT_EQ(app.launches, 1);
}
