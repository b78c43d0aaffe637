#include "EngineFixture.h"

#include "engine/director/KeypadDispatcher.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

// A layer that writes every touch call it gets into a shared journal.
class Probe : public Layer {
public:
    static Probe* create(std::string name, std::vector<std::string>* journal, bool claims = true) {
        auto* p = new Probe();
        p->init();
        p->name_ = std::move(name);
        p->journal_ = journal;
        p->claims_ = claims;
        p->autorelease();
        return p;
    }
    bool touchBegan(Touch* t) override {
        journal_->push_back(name_ + ".began");
        lastLocation = t->getLocation();
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(Touch*) override { journal_->push_back(name_ + ".moved"); }
    void touchEnded(Touch*) override { journal_->push_back(name_ + ".ended"); }
    void touchCancelled(Touch*) override { journal_->push_back(name_ + ".cancelled"); }
    void touchesBegan(const TouchSet& s) override {
        journal_->push_back(name_ + ".all_began");
        lastLocation = s.front()->getLocation();
    }
    void touchesMoved(const TouchSet&) override { journal_->push_back(name_ + ".all_moved"); }
    void touchesEnded(const TouchSet&) override { journal_->push_back(name_ + ".all_ended"); }
    void keyBackClicked() override { journal_->push_back(name_ + ".back"); }
    void keyMenuClicked() override { journal_->push_back(name_ + ".menu"); }

    std::function<void()> onBegan;
    Point lastLocation;

private:
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
    bool claims_ = true;
};

class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Layer::create();
        director->runWithScene(root);
    }
    Probe* targeted(const std::string& name, int priority, bool swallows, bool claims = true) {
        Probe* p = Probe::create(name, &journal, claims);
        p->setTouchMode(TouchMode::OneByOne);
        p->setTouchPriority(priority);
        p->setSwallowsTouches(swallows);
        p->setTouchEnabled(true);
        root->addChild(p);
        return p;
    }
    Probe* standard(const std::string& name) {
        Probe* p = Probe::create(name, &journal);
        p->setTouchEnabled(true);
        root->addChild(p);
        return p;
    }
    Layer* root = nullptr;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(TouchTest, PlatformPixelsBecomeWindowPointsFromTheBottomLeft) {
    Probe* p = standard("s");
    const int ids[] = {4};
    const float xs[] = {100}, ys[] = {24};  // 24 px below the top edge
    view->handleTouchesBegin(1, ids, xs, ys);
    EXPECT_EQ(p->lastLocation, Point(100, 1000));
    view->handleTouchesEnd(1, ids, xs, ys);
}

TEST_F(TouchTest, TargetedHandlersGoFirstByPriorityAndSwallowingStopsTheTouch) {
    standard("std");
    targeted("late", 5, false);
    targeted("early", -10, false);
    targeted("swallower", 0, true);
    down(10, 10);
    move(12, 10);
    up(12, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.began", "swallower.began", "early.moved", "swallower.moved",
                                                  "early.ended", "swallower.ended"}));
}

TEST_F(TouchTest, UnclaimedTouchesFallThroughToLaterHandlers) {
    targeted("declines", -5, true, /*claims=*/false);
    standard("std");
    down(10, 10);
    move(11, 10);
    up(11, 10);
    // The decliner only ever sees the begin.
    EXPECT_EQ(journal, (std::vector<std::string>{"declines.began", "std.all_began", "std.all_moved", "std.all_ended"}));
}

TEST_F(TouchTest, AtEqualPriorityTheLatestRegisteredIsAskedFirst) {
    // A swallowing background registered first, then a button at the same
    // priority: the button is asked first, the background takes the rest.
    targeted("background", kMenuHandlerPriority, true);
    Probe* button = targeted("button", kMenuHandlerPriority, true, /*claims=*/false);
    tap(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"button.began", "background.began", "background.ended"}));
    // Registering again (a priority change) counts as the latest.
    journal.clear();
    button->setTouchPriority(kMenuHandlerPriority + 1);
    button->setTouchPriority(kMenuHandlerPriority);
    targeted("other", kMenuHandlerPriority, false, false);
    tap(1, 1);
    EXPECT_EQ(journal[0], "other.began");
    EXPECT_EQ(journal[1], "button.began");
}

TEST_F(TouchTest, DisablingTouchFromAHandlerStopsItAtOnce) {
    Probe* a = targeted("a", 0, false);
    Probe* b = targeted("b", 1, false);
    a->onBegan = [&] { b->setTouchEnabled(false); };
    down(1, 1);
    up(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.began", "a.ended"}));
}

TEST_F(TouchTest, AHandlerAddedDuringAnEventWaitsForTheNext) {
    Probe* a = targeted("a", 0, false);
    Probe* added = nullptr;
    a->onBegan = [&] {
        if (!added) added = targeted("added", -1, false);
    };
    down(1, 1);
    up(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.began", "a.ended"}));
    journal.clear();
    tap(1, 1);
    EXPECT_EQ(journal[0], "added.began");
}

TEST_F(TouchTest, RemovingTheLayerFromItsOwnHandlerIsSafe) {
    Probe* a = targeted("a", 0, false);
    a->onBegan = [&] { a->removeFromParent(); };
    down(1, 1);
    up(1, 1);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.began"}));
}

TEST_F(TouchTest, ExitedLayersGetNoTouchesAndUnknownFingersAreIgnored) {
    Probe* p = standard("s");
    p->removeFromParent();
    tap(1, 1);
    move(3, 3, 99);  // never went down
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchTest, ABeginForAFingerStillDownCancelsTheOldTouch) {
    targeted("t", 0, false);
    down(1, 1, 0);
    down(5, 5, 0);  // the platform lost the end of the first
    up(5, 5, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"t.began", "t.cancelled", "t.began", "t.ended"}));
    EXPECT_EQ(view->activeTouchCount(), 0);
}

TEST_F(TouchTest, KeypadGoesToLayersThatEnabledIt) {
    Probe* on = Probe::create("on", &journal);
    on->setKeypadEnabled(true);
    root->addChild(on);
    Probe* off = Probe::create("off", &journal);
    root->addChild(off);
    view->handleKeyBack();
    view->handleKeyMenu();
    EXPECT_EQ(journal, (std::vector<std::string>{"on.back", "on.menu"}));
    on->removeFromParent();
    view->handleKeyBack();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TouchTest, AModalLayerOwnsTheScreenAboveWhatCameBefore) {
    // The screen beneath: a button-like handler at the menus' priority and
    // the scene's own layer.
    targeted("beneath", kMenuHandlerPriority, true, /*claims=*/false);
    standard("scene");
    Layer* panel = Layer::create();
    panel->setModal(true);
    root->addChild(panel);
    // The panel's own buttons register after it.
    Probe* own = Probe::create("own", &journal, /*claims=*/false);
    own->setTouchMode(TouchMode::OneByOne);
    own->setTouchPriority(kMenuHandlerPriority);
    own->setTouchEnabled(true);
    panel->addChild(own);
    tap(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"own.began"}));

    // Hidden (or a hidden parent), it owns nothing.
    journal.clear();
    panel->setVisible(false);
    tap(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"own.began", "beneath.began", "scene.all_began", "scene.all_ended"}));

    // Given up, the screen beneath is the screen's again.
    journal.clear();
    panel->setVisible(true);
    panel->setModal(false);
    EXPECT_FALSE(panel->isTouchEnabled());
    tap(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"own.began", "beneath.began", "scene.all_began", "scene.all_ended"}));
}
