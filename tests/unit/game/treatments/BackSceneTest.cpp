// The back treatment as the player meets it: the wax and spatula steps on
// the 21 back points, the pause before the strips, the strip button and
// its picker, a locked and a free design, the strips coming off from the
// lowest up, and the single delayed return to the character selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreatmentFixture.h"
#include "app/BackStrip.h"
#include "app/GameManager.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/CharacterSelectionScene.h"
#include "treatments/BackScene.h"
#include "treatments/PopupLayer.h"

using loom::Point;
using loom::Size;
using treatments_test::TreatmentFixture;

namespace {

// Plays the back treatment with simulated touches and stepped time, then reads the scene's mode,
// progress and node positions. The fixture helpers build on one another: startAtStrips plays the
// two sweeping steps, and startWithStrips adds a chosen design, so a test can begin at the stage
// it is about. Order matters in the bodies: a tool is grabbed before it sweeps, and time is
// stepped after a lift, a pick or a pull before resting places are compared. The parameterised
// suites run one body on both sides of a limit or a choice.
bool hasSparkle(const loom::Node* node) {
    for (loom::Node* child : node->getChildren()) {
        // A sparkle is recognised as a particle system among the direct children; deeper
        // descendants are not searched.
        if (dynamic_cast<loom::ParticleSystem*>(child)) return true;
    }
    return false;
}

// Brings two designs of its own, one free and one locked, so a test can report either kind of pick
// without relying on which designs the game's list has locked.
class BackSceneTest : public TreatmentFixture {
protected:
    void SetUp() override {
        TreatmentFixture::SetUp();
        GameManager* game = GameManager::sharedGameManager();
        // The list is loaded only while it is empty. The picker tests compare against its size and
        // tap its first design, so it must be filled before a scene starts.
        if (game->backStrips.empty()) game->getData();
        free_ = BackStrip::create("BackStrip_2", "BackStrip", "2", false);
        locked_ = BackStrip::create("BackStrip_5", "BackStrip", "5", true);
        // These references keep both designs alive across the frames a test steps through; the
        // releases in TearDown balance them.
        free_->retain();
        locked_->retain();
    }

    void TearDown() override {
        free_->release();
        locked_->release();
        TreatmentFixture::TearDown();
    }

    // Grabs the tool and sweeps the first `count` points, finger down.
    void sweepFirst(BackScene* scene, int count) {
        grabTool(scene);
        // The step is taken once, before the loop, because the finger stays down and a step ends
        // on the lift, so it cannot change between points.
        const TreatmentStep& step = *scene->currentStep();
        int done = 0;
        for (PointFlag* point : *scene->points) {
            // The comparison comes before the increment: with a count of 17 the points 0 to 16 are
            // swept and the loop breaks on the 18th. With 21 it runs out of points instead.
            if (done++ == count) break;
            move(fingerOver(scene, step, pointPosition(scene, point)));
        }
    }

    // Looks up the current step's tool, so it must be called while that step is still current,
    // before the lift itself moves the scene on.
    void lift(BackScene* scene) { up(worldPosition(scene->currentStep()->tool)); }

    // Plays wax and spatula; the strip button has come in.
    BackScene* startAtStrips() {
        // The two playStep calls are wax and then spatula. The 1.1 s afterwards lets the strip
        // button finish its slide, so its position can be read or tapped.
        BackScene* scene = start<BackScene>();
        playStep(scene);
        playStep(scene);
        step(1.1f);
        return scene;
    }

    // Chooses the free design and lets the strip button leave.
    BackScene* startWithStrips() {
        BackScene* scene = startAtStrips();
        // Reports the pick straight to the scene, so no picker is open in tests that start here.
        // The 0.6 s covers the button's way out to the left.
        scene->backstripItemSelected(free_);
        step(0.6f);
        return scene;
    }

    // Index 0 is the top strip and the last index the lowest. The index must be below
    // strips.size(), which shrinks with each strip pulled.
    void touchStrip(BackScene* scene, size_t index) {
        tap(worldPosition(scene->strips[index]));
    }

    BackStrip* free_ = nullptr;
    BackStrip* locked_ = nullptr;
};

// ---------------------------------------------------------------------------
// Wax and spatula
// ---------------------------------------------------------------------------

struct PointStepCase {
    const char* name;
    // Compared directly with scene->gameMode: 0 is the wax step, 1 the spatula step.
    int mode;
    // Points passed in one touch, out of 21.
    int swept;
    // Whether the lift after that many points ends the step.
    bool completes;
};

// The base is already a fixture, so the parameter comes in through WithParamInterface instead of
// TestWithParam.
class BackPointSteps : public BackSceneTest, public ::testing::WithParamInterface<PointStepCase> {};

// The cases sit on both sides of the limit: 17 of 21 is 80.95 per cent and does not finish, 18 of
// 21 is 85.71 per cent and does.
const PointStepCase kPointSteps[] = {
    {"WaxShortByOne", 0, 17, false},
    {"WaxAtEighteen", 0, 18, true},
    {"SpatulaShortByOne", 1, 17, false},
    {"SpatulaAtEighteen", 1, 18, true},
};

// The case name becomes the test's suffix, so it must be unique within the suite and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Steps, BackPointSteps, ::testing::ValuesIn(kPointSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BackPointSteps, EighteenOfTheTwentyOneBackPointsFinishAStep) {
    const PointStepCase& c = GetParam();
    BackScene* scene = start<BackScene>();
    // The spatula step can only be reached by playing the wax step first.
    if (c.mode == 1) playStep(scene);
    ASSERT_EQ(scene->gameMode, c.mode);
    ASSERT_EQ(scene->points->count(), 21);
    // Kept now because currentStep() may return another step after the lift, while the checks
    // below still concern this tool.
    loom::Sprite* tool = scene->currentStep()->tool;
    EXPECT_EQ(scene->currentStep()->mapping, TreatmentStep::HitMapping::Layer);

    sweepFirst(scene, c.swept);
    EXPECT_EQ(scene->points->flaggedCount(), c.swept);
    // For example, 18 points give 18 * 100 / 21 = 85.714.
    EXPECT_NEAR(scene->progressPercent, c.swept * 100.0f / 21.0f, 1e-3f);
    lift(scene);
    if (!c.completes) {
        // An unfinished step gives the tool 0.6 s to glide home; the mode stays and the pointer
        // shows again.
        step(0.6f);
        EXPECT_EQ(scene->gameMode, c.mode);
        EXPECT_EQ(tool->getPosition(), scene->toolHome());
        EXPECT_TRUE(scene->pointer->isVisible());
        return;
    }
    // The wax step hands over at once; the spatula's waits for the hair to fade.
    EXPECT_EQ(scene->gameMode, 1);
    // Mode 1 means two things here: the wax case has just moved on to it, the spatula case has not
    // left it yet. The touch flag tells them apart, on for the first and off during the fade.
    EXPECT_EQ(scene->isTouchEnabled(), c.mode == 0);
    EXPECT_TRUE(hasSparkle(scene->character)) << "the client sparkles, not the tool";
    EXPECT_FALSE(hasSparkle(tool));
    step(1.1f);
    // With its centre half a width past the right edge, the tool has just cleared the background.
    EXPECT_FLOAT_EQ(tool->getPositionX(), scene->backgroundSize.width + 0.5f * tool->getContentSize().width);
    EXPECT_FALSE(tool->isVisible());
    // The 1.1 s outlasts the 1 s fade too, so the spatula case has now reached 2, the strip step.
    EXPECT_EQ(scene->gameMode, c.mode + 1);
}

TEST_F(BackSceneTest, AllTwentyOnePointsMakeAFullBar) {
    BackScene* scene = start<BackScene>();
    grabTool(scene);
    sweepPoints(scene);
    // The bar goes on filling beyond the 18 points that are enough to finish: 21 * 100 / 21 = 100.
    EXPECT_NEAR(scene->progressPercent, 100.0f, 1e-3f);
}

TEST_F(BackSceneTest, ToolsComeFromTheLeftAndRestLowInTheMiddle) {
    BackScene* scene = start<BackScene>();
    const Size bg = scene->backgroundSize;
    EXPECT_EQ(scene->waxStick->getPosition(), Point(0.5f * bg.width, 0.15f * bg.height));
    // The wax stick is at rest from the start while the spatula waits off screen: a spatula 200
    // wide would be centred at -100, its right edge on 0.
    EXPECT_FLOAT_EQ(scene->spatula->getPositionX(), -0.5f * scene->spatula->getContentSize().width);
    EXPECT_FLOAT_EQ(scene->spatula->getPositionY(), 0.15f * bg.height);
    EXPECT_EQ(scene->spatula->getZOrder(), 3);
}

TEST_F(BackSceneTest, TheSpatulaStartsWithTheWaxBakedIntoTheHair) {
    BackScene* scene = start<BackScene>();
    playStep(scene);
    EXPECT_EQ(scene->gameMode, 1);
    // The pointer is null from the spatula step on, so code that runs later cannot use it
    // unchecked.
    EXPECT_EQ(scene->waxTexture, nullptr);
}

TEST_F(BackSceneTest, TheStripsWaitForTheSlowFadeOfTheHair) {
    BackScene* scene = start<BackScene>();
    playStep(scene);
    sweepFirst(scene, 21);
    lift(scene);
    // At 0.6 s the 1 s fade is still running; the next 0.5 s brings the total to 1.1 s and past
    // its end.
    step(0.6f);
    EXPECT_EQ(scene->gameMode, 1) << "the next step came before the 1 s fade ended";
    EXPECT_EQ(scene->stripButton, nullptr);
    step(0.5f);
    EXPECT_EQ(scene->gameMode, BackScene::kStripStep);
    EXPECT_FALSE(scene->backHairTexture->getSprite()->isVisible());
    ASSERT_NE(scene->stripButton, nullptr);
    const Size bg = scene->backgroundSize;
    // Read while the slide is under way: the button is still right of the middle, where it comes
    // to rest about a second later.
    EXPECT_GT(scene->stripButton->getPositionX(), 0.5f * bg.width) << "the button comes in from the right";

    step(1.05f);
    EXPECT_EQ(scene->stripButton->getPosition(), Point(0.5f * bg.width, 0.15f * bg.height));
    EXPECT_TRUE(scene->pointer->isVisible());
    EXPECT_FALSE(scene->isTouchEnabled()) << "touches stay off until a design is chosen";
    EXPECT_TRUE(scene->strips.empty());
}

// ---------------------------------------------------------------------------
// The strip button and the picker
// ---------------------------------------------------------------------------

TEST_F(BackSceneTest, TheStripButtonOpensAPickerOfTheBackStrips) {
    BackScene* scene = startAtStrips();
    tap(worldPosition(scene->stripButton));
    ASSERT_NE(scene->stripPicker, nullptr);
    EXPECT_EQ(scene->stripPicker->getParent(), scene);
    EXPECT_EQ(scene->stripPicker->getZOrder(), 25);
    EXPECT_EQ(scene->stripPicker->stripItems.size(), GameManager::sharedGameManager()->backStrips.size());
    EXPECT_FALSE(scene->pointer->isVisible());
    EXPECT_FALSE(scene->isTouchEnabled());

    // Picking the first design through the grid lays its strips.
    step(1.05f);
    loom::MenuItem* first = scene->stripPicker->stripButtons[0];
    // A button's position is in its parent's space, so the parent converts it to the window point
    // that a tap needs.
    tap(first->getParent()->convertToWorldSpace(first->getPosition()));
    // The scene forgets the picker at once, without waiting for it to finish leaving.
    EXPECT_EQ(scene->stripPicker, nullptr);
    // This relies on the first design in the game's list being unlocked; a locked one would lay no
    // strips.
    ASSERT_EQ(scene->strips.size(), 4u);
    EXPECT_TRUE(scene->isTouchEnabled());
}

TEST_F(BackSceneTest, ClosingThePickerTurnsTouchesOnButTheBackStaysBare) {
    BackScene* scene = startAtStrips();
    tap(worldPosition(scene->stripButton));
    step(1.05f);
    PopupLayer* picker = scene->stripPicker;
    const loom::Size frame = picker->popupBackground->getContentSize();
    // The top right corner of the popup's frame is where its cross takes the tap.
    tap(picker->popupBackground->convertToWorldSpace(Point(frame.width, frame.height)));
    EXPECT_EQ(scene->stripPicker, nullptr);
    // Touches were off before the picker opened, so closing it without a pick leaves the scene in
    // a new state: touches on and no strips laid.
    EXPECT_TRUE(scene->isTouchEnabled());
    step(1.1f);

    // A tap in the middle with an empty strip list must be harmless, neither laying strips nor
    // changing the mode.
    tap(Point(0.5f * kFrameWidth, 0.5f * kFrameHeight));
    EXPECT_TRUE(scene->strips.empty());
    EXPECT_EQ(scene->gameMode, BackScene::kStripStep);
}

TEST_F(BackSceneTest, TheOpenPickerOwnsTheScreen) {
    BackScene* scene = startAtStrips();
    tap(worldPosition(scene->stripButton));
    PopupLayer* first = scene->stripPicker;
    ASSERT_NE(first, nullptr);
    step(1.05f);
    // The strip button and the HUD lie beneath it: a tap on either does nothing.
    tap(worldPosition(scene->stripButton));
    // The same pointer shows that the tap did not open a second picker over the first.
    EXPECT_EQ(scene->stripPicker, first);
    tap(worldPosition(scene->menuButton));
    // Gives the HUD time to open, so that finding it closed means the tap was not taken.
    step(0.6f);
    EXPECT_FALSE(scene->hudOpen);
    EXPECT_FALSE(scene->soundButton->isVisible());
    // Its cross still works.
    first->closeButtonCallback();
    EXPECT_EQ(scene->stripPicker, nullptr);
}

TEST_F(BackSceneTest, APickInASecondOpenPickerLaysNoSecondSet) {
    BackScene* scene = startAtStrips();
    tap(worldPosition(scene->stripButton));
    PopupLayer* first = scene->stripPicker;
    // Taps beneath an open picker reach nothing; code can still open a second.
    scene->backstripButtonCallback(nullptr);
    PopupLayer* second = scene->stripPicker;
    ASSERT_NE(first, second);
    step(1.05f);

    // The newer picker reports first and the older one after it. Four strips must remain; a second
    // set would make eight.
    for (PopupLayer* picker : {second, first}) {
        loom::MenuItem* button = picker->stripButtons[0];
        picker->menuItemCallback(button);
    }
    EXPECT_EQ(scene->strips.size(), 4u);
    // Looks again after 1.1 s, in case a late callback adds strips.
    step(1.1f);
    EXPECT_EQ(scene->strips.size(), 4u);
}

struct ChoiceCase {
    const char* name;
    bool locked;
};

class BackStripChoice : public BackSceneTest, public ::testing::WithParamInterface<ChoiceCase> {};

const ChoiceCase kChoices[] = {{"Locked", true}, {"Free", false}};

INSTANTIATE_TEST_SUITE_P(Designs, BackStripChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BackStripChoice, ALockedDesignPromptsAFreeOneLaysFourStrips) {
    BackScene* scene = startAtStrips();
    tap(worldPosition(scene->stripButton));
    ASSERT_NE(scene->stripPicker, nullptr);
    // The locked case expects the button to be still here; the free case expects it to leave
    // sideways at this same height.
    const Point rest = scene->stripButton->getPosition();

    // Reported as the picker reports a pick, which then rises away.
    PopupLayer* picker = scene->stripPicker;
    scene->backstripItemSelected(GetParam().locked ? locked_ : free_);
    picker->removeFromParentWithAnimation();
    EXPECT_EQ(scene->stripPicker, nullptr);
    step(0.6f);

    if (GetParam().locked) {
        EXPECT_TRUE(scene->bonusPromptShown);
        EXPECT_TRUE(scene->strips.empty());
        EXPECT_FALSE(scene->isTouchEnabled());
        EXPECT_EQ(scene->stripButton->getPosition(), rest);
        // While the prompt is up a tap sends it down; then the button opens
        // a picker again.
        step(1.0f);
        // The first tap is spent on the prompt and opens nothing; once the prompt has gone down,
        // the second tap reaches the button.
        tap(worldPosition(scene->stripButton));
        EXPECT_EQ(scene->stripPicker, nullptr);
        EXPECT_FALSE(scene->bonusPromptShown);
        step(0.5f);
        tap(worldPosition(scene->stripButton));
        EXPECT_NE(scene->stripPicker, nullptr);
        return;
    }

    EXPECT_FALSE(scene->bonusPromptShown);
    EXPECT_TRUE(scene->isTouchEnabled());
    ASSERT_EQ(scene->strips.size(), 4u);
    const Size client = scene->character->getContentSize();
    for (size_t i = 0; i < scene->strips.size(); ++i) {
        loom::Sprite* strip = scene->strips[i];
        EXPECT_EQ(strip->getParent(), scene->background);
        // Measured against a fresh sprite of the in-game picture, which is the one the strips must
        // use.
        EXPECT_EQ(strip->getContentSize(),
                  loom::Sprite::create(free_->getInGameImageName())->getContentSize());
        const float stripHeight = strip->getContentSize().height;
        // The strips are children of the background, so their position goes through window points
        // into the client's space.
        const Point inClient = scene->character->convertToNodeSpace(worldPosition(strip));
        EXPECT_NEAR(inClient.x, 0.5f * client.width, 0.01f) << "strip " << i;
        // With a client 1000 high and strips 100 high the centres lie at 650, 540, 430 and 320,
        // which leaves a gap of a tenth of a strip between neighbours.
        EXPECT_NEAR(inClient.y, 0.65f * client.height - static_cast<float>(i) * 1.1f * stripHeight, 0.01f)
            << "strip " << i;
    }
    // Drawn above the client, the table and the drawing layer.
    const auto& children = scene->background->getChildren();
    const auto position = [&](loom::Node* n) { return std::find(children.begin(), children.end(), n); };
    // A later place in the child list means drawn later. If drawLayer were not a child, find would
    // return end() and the check would fail.
    EXPECT_GT(position(scene->strips[0]), position(scene->drawLayer));

    EXPECT_FLOAT_EQ(scene->stripButton->getPositionX(), -0.5f * scene->stripButton->getContentSize().width);
    EXPECT_FLOAT_EQ(scene->stripButton->getPositionY(), rest.y);
    EXPECT_TRUE(scene->stripButton->isVisible());
    // The pointer shows the lowest strip.
    EXPECT_TRUE(scene->pointer->isVisible());
    EXPECT_NEAR(scene->pointer->getPositionY(), scene->strips.back()->getPositionY(), 0.01f);
}

// ---------------------------------------------------------------------------
// Pulling the strips off
// ---------------------------------------------------------------------------

TEST_F(BackSceneTest, OnlyTheLowestStripComesOff) {
    BackScene* scene = startWithStrips();
    // A copy, because the scene takes pulled strips out of its own vector and the test still needs
    // them afterwards.
    std::vector<loom::Sprite*> laid = scene->strips;
    // Touches on the top and the third strip must leave the count at four, since two strips and
    // one strip still lie below them.
    touchStrip(scene, 0);
    touchStrip(scene, 2);
    EXPECT_EQ(scene->strips.size(), 4u);

    loom::Sprite* lowest = laid[3];
    const Point from = lowest->getPosition();
    touchStrip(scene, 3);
    ASSERT_EQ(scene->strips.size(), 3u);
    EXPECT_EQ(scene->strips.back(), laid[2]);
    step(1.05f);
    const float width = lowest->getContentSize().width, height = lowest->getContentSize().height;
    EXPECT_NEAR(lowest->getPositionX(), scene->backgroundSize.width + width, 0.01f);
    EXPECT_NEAR(lowest->getPositionY(), from.y + 0.5f * height, 0.01f);
    // 1800 degrees is five full turns during the flight.
    EXPECT_NEAR(lowest->getRotation(), 1800.0f, 0.01f);
    EXPECT_FALSE(lowest->isVisible());
    // The pointer has moved on to the next strip.
    EXPECT_NEAR(scene->pointer->getPositionY(), laid[2]->getPositionY(), 0.01f);
}

struct PullCase {
    const char* name;
    float pause;  // between pulls
};

class BackStripPulls : public BackSceneTest, public ::testing::WithParamInterface<PullCase> {};

// A pull lands after about a second: 1.1 s lets it finish before the next, 0.1 s puts several
// strips in the air together.
const PullCase kPulls[] = {{"OneByOne", 1.1f}, {"InQuickSuccession", 0.1f}};

INSTANTIATE_TEST_SUITE_P(Paces, BackStripPulls, ::testing::ValuesIn(kPulls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BackStripPulls, TheLastPullSparklesAndTheSceneLeavesOnceTwoSecondsLater) {
    BackScene* scene = startWithStrips();
    GameManager* game = GameManager::sharedGameManager();
    const int completedBefore = game->completedScenes;
    // Takes indices 3, 2 and 1 in turn. The loop relies on a touch on the lowest strip shortening
    // the vector at once, even while earlier strips are still flying.
    while (scene->strips.size() > 1) {
        touchStrip(scene, scene->strips.size() - 1);
        step(GetParam().pause);
    }
    touchStrip(scene, 0);
    // The last pull lands.
    step(1.05f);
    EXPECT_TRUE(hasSparkle(scene->character));
    EXPECT_FALSE(scene->pointer->isVisible());

    // The 2 s count from the landing, about 1 s after the touch. Here 1.05 + 1.8 = 2.85 s have
    // passed, just short of it; the next 0.3 s makes 3.15 s.
    step(1.8f);
    EXPECT_EQ(runningLayer<BackScene>(), scene) << "left before 2 s had passed";
    EXPECT_EQ(game->completedScenes, completedBefore);
    step(0.3f);
    EXPECT_EQ(game->completedScenes, completedBefore + 1) << "completion reported other than once";
    step(0.6f);
    EXPECT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
    // Counted again after the change of scene, so a second delayed return would show up.
    EXPECT_EQ(game->completedScenes, completedBefore + 1);
}

}  // namespace
