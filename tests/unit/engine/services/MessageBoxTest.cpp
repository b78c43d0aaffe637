/*
 * Shows message boxes through the static MessageBox interface and checks the three things a call
 * leads to: a record, a call to each observer, and either a drawn box or a call to the host's
 * presenter. Drawn boxes are children of the director's notification node, above the running
 * scene, where a counting layer reveals which touches get past them. Records and presenter outlive
 * a single test, so the fixture clears them.
 */
#include "engine/services/MessageBox.h"

#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBoxLayer.h"
#include "tests/unit/engine/director/EngineFixture.h"

namespace {

using loom::MessageBox;
using loom::MessageBoxRecord;

// A scene layer that counts the touches reaching it.
class CountingLayer : public loom::Layer {
public:
    static CountingLayer* create() {
        auto* l = new CountingLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchMode(loom::TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    // Returning true claims the touch. The count rises only when nothing above the layer has taken
    // the touch first.
    bool touchBegan(loom::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class MessageBoxTest : public loom::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        loom::FileUtils::shared().setResourceRoot(SILKORA_SOURCE_DIR);
        // Tests compare the exact number of records, so those left by earlier tests must go.
        MessageBox::clearShown();
        MessageBox::setPresenter(nullptr);
        scene = loom::Scene::create();
        layer = CountingLayer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        frames(1);
    }
    // Open boxes are closed while the director still exists, before the base fixture takes the
    // engine down.
    void TearDown() override {
        while (MessageBox::openCount() > 0) MessageBox::closeTop();
        MessageBox::setPresenter(nullptr);
        EngineTest::TearDown();
        loom::FileUtils::shared().setResourceRoot("");
    }
    // Neither pointer holds a reference: the director keeps the scene and the scene keeps the
    // layer, so don't use them after a director reset.
    loom::Node* scene = nullptr;
    CountingLayer* layer = nullptr;
};

TEST_F(MessageBoxTest, ShowingRecordsObservesAndDrawsAboveTheSceneWithoutBlocking) {
    std::vector<MessageBoxRecord> observed;
    const int id = MessageBox::addObserver([&](const MessageBoxRecord& b) { observed.push_back(b); });
    MessageBox::show("Network not Reacheable!", "Try More Apps Later");
    // Removed between the two calls, so two boxes are recorded but only one is observed. The
    // lambda also refers to a local vector and must not outlive the test.
    MessageBox::removeObserver(id);
    MessageBox::show("Assert error", "second");

    ASSERT_EQ(MessageBox::shown().size(), 2u);
    EXPECT_EQ(MessageBox::shown()[0].title, "Network not Reacheable!");
    EXPECT_EQ(MessageBox::shown()[0].message, "Try More Apps Later");
    ASSERT_EQ(observed.size(), 1u) << "a removed observer hears nothing more";
    EXPECT_EQ(observed[0].message, "Try More Apps Later");

    EXPECT_EQ(MessageBox::openCount(), 2);
    ASSERT_NE(director->notificationNode(), nullptr);
    EXPECT_EQ(director->notificationNode()->getChildren().size(), 2u);
    frames(3);  // the loop goes on
    EXPECT_EQ(MessageBox::openCount(), 2);
}

TEST_F(MessageBoxTest, TheButtonClosesTheBoxAndTheSceneGetsNoTouchesMeanwhile) {
    MessageBox::show("Title", "Message");
    ASSERT_EQ(MessageBox::openCount(), 1);
    // The cast is unchecked; it relies on this box being the node's only child.
    auto* box = static_cast<loom::MessageBoxLayer*>(director->notificationNode()->getChildren()[0]);
    tap(20, 20);  // outside the panel
    EXPECT_EQ(layer->touches, 0);
    EXPECT_EQ(MessageBox::openCount(), 1);

    // Taking the position from the button itself keeps the test independent of the panel's layout.
    const loom::Point button = box->button()->convertToWorldSpaceAR(loom::Point(0, 0));
    tap(button.x, button.y);
    frames(1);
    EXPECT_EQ(MessageBox::openCount(), 0);
    EXPECT_TRUE(director->notificationNode()->getChildren().empty());
    // Repeats the earlier tap at the same point, which shows that the box, and not a miss, kept
    // the count at 0.
    tap(20, 20);
    EXPECT_EQ(layer->touches, 1) << "the scene has its touches back";
}

TEST_F(MessageBoxTest, AHostPresenterReplacesTheDrawnBoxButRecordingGoesOn) {
    std::vector<std::string> presented;
    MessageBox::setPresenter([&](const MessageBoxRecord& b) { presented.push_back(b.title); });
    MessageBox::show("Character Unlocked", "Success !!");
    EXPECT_EQ(presented, std::vector<std::string>{"Character Unlocked"});
    EXPECT_EQ(MessageBox::openCount(), 0);
    EXPECT_EQ(MessageBox::shown().size(), 1u);
}

// The first box does not return: the reset brings the count to 0, and the next call builds a new
// overlay holding only "second", hence 1 and not 2.
TEST_F(MessageBoxTest, ABoxSurvivesADirectorResetByComingBackOnTheNextShow) {
    MessageBox::show("first", "");
    director->reset();
    EXPECT_EQ(MessageBox::openCount(), 0) << "the reset dropped the overlay";
    director->runWithScene(loom::Scene::create());
    MessageBox::show("second", "");
    EXPECT_EQ(MessageBox::openCount(), 1);
    ASSERT_NE(director->notificationNode(), nullptr);
    EXPECT_EQ(director->notificationNode()->getChildren().size(), 1u);
}

}  // namespace
