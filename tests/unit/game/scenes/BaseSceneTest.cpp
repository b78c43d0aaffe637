// The scene base: the folding HUD, the camera, the back key, the progress
// bar, the pointing hand, the play-for-bonus prompt and the banner hook.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/MessageBox.h"
#include "rewards/PlayBonusMessage.h"
#include "scenes/BaseScene.h"
#include "scenes/MainMenuScene.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

// A play screen with the HUD and the progress bar; navigation buttons on
// request. It counts the navigation calls it receives.
class PlayScreen : public BaseScene {
public:
    // The flag must be set between construction and init, because init reads it to decide on the
    // navigation buttons. A failed init releases the only reference; on success the screen is
    // autoreleased, so a caller that needs it for longer must retain it or put it in a scene.
    static PlayScreen* create(bool withNavButtons) {
        auto* screen = new PlayScreen();
        screen->withNav_ = withNavButtons;
        if (!screen->init()) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    bool init() override {
        if (!BaseScene::init()) return false;
        setBackground("2_CharacterSelection/bg.png");
        addHUD();
        addMiniProgressBar();
        if (withNav_) setNavButtons();
        return true;
    }

    // These overrides only count and do not call the base versions, which would show an assert
    // message.
    void prevBtnPressed(Ref*) override { ++prevCalls; }
    void replayButtonCallback(Ref*) override { ++replayCalls; }

    int prevCalls = 0;
    int replayCalls = 0;

private:
    bool withNav_ = false;
};

class BaseSceneTest : public ScreenFixture {
protected:
    // Wraps the screen in a scene and runs it. The returned pointer is not retained, so it is good
    // only while something, normally the running scene, still holds the screen.
    PlayScreen* start(bool withNavButtons = false) {
        PlayScreen* screen = PlayScreen::create(withNavButtons);
        run(BaseScene::sceneWithLayer(screen));
        return screen;
    }
};

// Returns the distance between the two values, not a yes or no; callers compare it with their own
// tolerance.
float near(float a, float b) { return std::abs(a - b); }

bool samePlace(const Point& a, const Point& b) { return near(a.x, b.x) < 0.01f && near(a.y, b.y) < 0.01f; }

}  // namespace

TEST_F(BaseSceneTest, HudUnfoldsToItsPlacesAndFoldsBack) {
    PlayScreen* s = start();
    const Point m = s->menuButton->getPosition();
    EXPECT_FLOAT_EQ(m.x, kFrameWidth - 0.7f * s->menuButton->getContentSize().width);
    EXPECT_FLOAT_EQ(m.y, 0.07f * kFrameHeight);

    struct Case {
        const char* name;
        MenuItemImage* item;
        Point unfolded;
    };
    // Sound, camera and replay form a column above the menu button at 1.1, 2.2 and 3.3 button
    // heights, and home sits to its left. The step for replay is measured with the height of the
    // sound button, not its own.
    const Case cases[] = {
        {"sound", s->soundButton, Point(m.x, m.y + 1.1f * s->soundButton->getContentSize().height)},
        {"home", s->homeButton, Point(m.x - 1.1f * s->homeButton->getContentSize().width, m.y)},
        {"camera", s->cameraButton, Point(m.x, m.y + 2.2f * s->cameraButton->getContentSize().height)},
        {"replay", s->replayButton, Point(m.x, m.y + 3.3f * s->soundButton->getContentSize().height)},
    };
    // Folded items are all stacked on the menu button and hidden, which is why their positions
    // equal m before the first tap.
    for (const Case& c : cases) {
        EXPECT_FALSE(c.item->isVisible()) << c.name;
        EXPECT_EQ(c.item->getPosition(), m) << c.name;
    }

    tap(m);
    EXPECT_TRUE(s->hudOpen);
    // The slide takes 0.5 s, so 0.6 s leaves a few frames to spare before the end positions are
    // read.
    step(0.6f);
    for (const Case& c : cases) {
        EXPECT_TRUE(c.item->isVisible()) << c.name;
        EXPECT_EQ(c.item->getOpacity(), 255) << c.name;
        EXPECT_LT(near(c.item->getPositionX(), c.unfolded.x), 0.01f) << c.name;
        EXPECT_LT(near(c.item->getPositionY(), c.unfolded.y), 0.01f) << c.name;
    }

    tap(m);
    EXPECT_FALSE(s->hudOpen);
    step(0.6f);
    for (const Case& c : cases) {
        EXPECT_FALSE(c.item->isVisible()) << c.name;
        EXPECT_TRUE(samePlace(c.item->getPosition(), m)) << c.name;
    }
}

TEST_F(BaseSceneTest, FoldedItemsDoNotReact) {
    PlayScreen* s = start();
    const Point m = s->menuButton->getPosition();
    // Where replay and home will be once unfolded: nothing there yet.
    tap(Point(m.x, m.y + 3.3f * s->soundButton->getContentSize().height));
    tap(Point(m.x - 1.1f * s->homeButton->getContentSize().width, m.y));
    // Gives a scene change or an unfold time to show itself, had either tap been taken. The same
    // layer still running means home did not react.
    step(1.0f);
    EXPECT_EQ(s->replayCalls, 0);
    EXPECT_EQ(runningLayer<PlayScreen>(), s);
    EXPECT_FALSE(s->hudOpen);
}

TEST_F(BaseSceneTest, SecondTapDuringUnfoldFoldsBackFromWhereTheItemsAre) {
    PlayScreen* s = start();
    const Point m = s->menuButton->getPosition();
    tap(m);
    // Stops well inside the 0.5 s unfold, so the items are between the menu button and their
    // places when the second tap comes.
    step(0.2f);
    const Point halfway = s->replayButton->getPosition();
    ASSERT_GT(halfway.y, m.y);
    tap(m);
    step(0.1f);
    // A slide still going up would carry replay well past the one-point margin, as its full way is
    // 3.3 button heights in half a second.
    EXPECT_LT(s->replayButton->getPositionY(), halfway.y + 1.0f);  // on its way down, not up
    step(0.5f);
    for (MenuItemImage* item : {s->soundButton, s->homeButton, s->cameraButton, s->replayButton}) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_TRUE(samePlace(item->getPosition(), m));
    }
}

// A quick second tap lands on the menu button while the items slide over
// it; replay, the front-most item, must not take it. Every frame of the
// unfold and of the fold is tried, on the menu button and on wherever
// replay is at that moment.
TEST_F(BaseSceneTest, SlidingItemsTakeNoTouches) {
    struct Case {
        const char* name;
        bool closing;   // the slide is the fold (else the unfold)
        bool onReplay;  // the tap lands on replay's position of that frame
    };
    const Case cases[] = {
        {"unfold, menu button", false, false},
        {"unfold, on replay", false, true},
        {"fold, menu button", true, false},
        {"fold, on replay", true, true},
    };
    // The slide lasts 30 frames (0.5 s) from the lift that starts it; the
    // lift's own frame is the first.
    const int slideFrames = 30;
    for (const Case& c : cases) {
        // The frame value runs from 0 to 28. The lift uses the first frame of the slide, so at 28
        // the second tap begins after 29 frames, with one frame of sliding left.
        for (int frame = 0; frame + 1 < slideFrames; ++frame) {
            // A new screen for each frame keeps the HUD state and the replay count of one try out
            // of the next.
            PlayScreen* s = start();
            const Point m = s->menuButton->getPosition();
            // The fold can only be tried from a fully open HUD, so these cases unfold it first and
            // wait until that slide is over.
            if (c.closing) {
                tap(m);
                step(0.6f);
            }
            // The two taps that follow should each flip hudOpen and so bring it back to this
            // value. With a folded HUD it goes false, true, false; a second tap lost to a sliding
            // item would leave it at true.
            const bool openBefore = s->hudOpen;
            tap(m);  // starts the slide; the tap itself takes two frames
            step(frame / 60.0f);
            // Read only after the step, since replay moves with each frame.
            const Point at = c.onReplay ? s->replayButton->getPosition() : m;
            tap(at);
            EXPECT_EQ(s->replayCalls, 0) << c.name << ", frame " << frame;
            // A tap on replay may or may not also lie on the menu button, depending on how far
            // replay has slid, so hudOpen has no fixed outcome in those cases.
            if (!c.onReplay) {
                EXPECT_EQ(s->hudOpen, openBefore) << c.name << ", frame " << frame;
            }
        }
    }
}

TEST_F(BaseSceneTest, UnfoldedItemsReactOnceInPlace) {
    PlayScreen* s = start();
    tap(s->menuButton->getPosition());
    // Exactly the length of the slide, without the margin used elsewhere: the items must accept
    // touches as soon as they have arrived.
    step(0.5f);
    tap(s->replayButton->getPosition());
    EXPECT_EQ(s->replayCalls, 1);
    for (MenuItemImage* item : {s->soundButton, s->homeButton, s->cameraButton, s->replayButton})
        EXPECT_TRUE(item->isEnabled());
}

TEST_F(BaseSceneTest, SoundSwitchFlipsTheSwitchAndThePicture) {
    PlayScreen* s = start();
    SoundManager* sound = SoundManager::sharedSoundManager();
    EXPECT_TRUE(shows(s->soundButton, "0_HUD/PauseMenu/sound-on-button.png"));
    // The HUD has to be unfolded first, because the sound button ignores taps while folded.
    tap(s->menuButton->getPosition());
    step(0.6f);
    tap(s->soundButton->getPosition());
    EXPECT_FALSE(sound->soundOn);
    EXPECT_TRUE(shows(s->soundButton, "0_HUD/PauseMenu/sound-off-button.png"));
    tap(s->soundButton->getPosition());
    EXPECT_TRUE(sound->soundOn);
    EXPECT_TRUE(shows(s->soundButton, "0_HUD/PauseMenu/sound-on-button.png"));

    // A HUD built while the sound is off starts with the off picture.
    sound->soundOn = false;
    // The screen is only created, not run: the picture is chosen while the HUD is being built.
    PlayScreen* next = PlayScreen::create(false);
    EXPECT_TRUE(shows(next->soundButton, "0_HUD/PauseMenu/sound-off-button.png"));
    // The sound manager is shared, so the switch is put back on for whatever runs next.
    sound->soundOn = true;
}

TEST_F(BaseSceneTest, EachPhotoFlashesWhiteAndSavesOneSecondLater) {
    PlayScreen* s = start();
    // Calling the callback directly starts three photos in the same instant, which shows that each
    // one gets its own flash and its own save instead of replacing the one before.
    for (int i = 0; i < 3; ++i) s->cameraButtonCallback(nullptr);
    std::vector<LayerColor*> flashes;
    for (Node* child : s->getChildren()) {
        // The z order picks out the flashes, since the screen may hold other colour layers.
        if (auto* flash = dynamic_cast<LayerColor*>(child); flash && flash->getZOrder() == BaseScene::kCameraFlashZ) {
            flashes.push_back(flash);
        }
    }
    ASSERT_EQ(flashes.size(), 3u);
    for (LayerColor* flash : flashes) {
        EXPECT_EQ(flash->getColor(), (Color3B{255, 255, 255}));
        EXPECT_EQ(flash->getContentSize(), Size(kFrameWidth, kFrameHeight));
    }
    // The two steps bracket the one-second delay: nothing is saved at 0.9 s, and all three saves
    // have been made by 1.1 s.
    step(0.9f);
    EXPECT_TRUE(host.named("saveScreenshotToGallery").empty());
    step(0.2f);
    const auto saves = host.named("saveScreenshotToGallery");
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(saves[0].args, std::vector<std::string>{"silkora"});
    // The faded layers stay, fully transparent.
    for (LayerColor* flash : flashes) {
        EXPECT_EQ(flash->getParent(), s);
        EXPECT_EQ(flash->getOpacity(), 0);
    }
}

TEST_F(BaseSceneTest, BackKeyGoesBackWhereThereIsABackButtonAndQuitsElsewhere) {
    // Where the platform lets no app end itself (a browser tab), the back
    // key still goes back, and elsewhere does nothing: the music plays on.
    struct Case {
        bool navButtons;
        bool endingAllowed;
        int prevCalls;
        bool ended;
    };
    for (const Case c : {Case{true, true, 1, false}, Case{false, true, 0, true}, Case{true, false, 1, false},
                         Case{false, false, 0, false}}) {
        Director::sharedDirector()->setEndingAllowed(c.endingAllowed);
        PlayScreen* s = start(c.navButtons);
        s->retain();  // an ended director lets go of its scene
        // The music must be playing beforehand, or the check below could not tell a quit that
        // stops it from a key press that leaves it alone.
        SoundManager::sharedSoundManager()->playBackgroundMusic();
        keyBack();
        const std::string what = std::string("nav buttons ") + (c.navButtons ? "yes" : "no") + ", ending " +
                                 (c.endingAllowed ? "allowed" : "not allowed");
        EXPECT_EQ(s->prevCalls, c.prevCalls) << what;
        EXPECT_EQ(Director::sharedDirector()->isEnded(), c.ended) << what;
        EXPECT_EQ(loom::AudioEngine::shared().isBackgroundMusicPlaying(), !c.ended) << what;
        // The reset must follow the checks, as they read the ended state, and must precede the
        // next case, which needs a director that can run a scene. Ending is allowed again so the
        // setting does not leak into other tests.
        Director::sharedDirector()->reset();
        Director::sharedDirector()->setEndingAllowed(true);
        s->release();
    }
}

TEST_F(BaseSceneTest, BackKeyWorksWhileTheBackButtonIsHidden) {
    PlayScreen* s = start(true);
    // Hiding the button does not turn the key into a quit: what counts is that the screen has a
    // back button, not that it can be seen.
    s->backButton->setVisible(false);
    keyBack();
    EXPECT_EQ(s->prevCalls, 1);
    EXPECT_FALSE(Director::sharedDirector()->isEnded());
}

TEST_F(BaseSceneTest, NavigationButtonsSitInTheBottomCorners) {
    PlayScreen* s = start(true);
    const Size next = s->nextButton->getContentSize();
    EXPECT_FLOAT_EQ(s->nextButton->getPositionX(), kFrameWidth - 0.6f * next.width);
    EXPECT_FLOAT_EQ(s->nextButton->getPositionY(), 0.65f * next.height);
    EXPECT_FLOAT_EQ(s->backButton->getPositionX(), 0.6f * s->backButton->getContentSize().width);
    // The back button takes its height above the edge from the next button, so the two stay level
    // even if their pictures differ in size.
    EXPECT_FLOAT_EQ(s->backButton->getPositionY(), s->nextButton->getPositionY());
    EXPECT_EQ(s->navMenu->getZOrder(), BaseScene::kNavMenuZ);
}

TEST_F(BaseSceneTest, PlaceholdersShowTheAssertMessage) {
    BaseScene* bare = PlayScreen::create(false);
    // The list of shown messages may already hold entries from earlier, so only those added after
    // this count are examined.
    const size_t before = MessageBox::shown().size();
    // The qualified call goes round the overrides in PlayScreen, which would merely count and show
    // nothing.
    bare->BaseScene::nextBtnPressed(nullptr);
    bare->BaseScene::prevBtnPressed(nullptr);
    bare->BaseScene::replayButtonCallback(nullptr);
    const auto& shown = MessageBox::shown();
    ASSERT_EQ(shown.size(), before + 3);
    for (size_t i = before; i < shown.size(); ++i) EXPECT_EQ(shown[i].title, "Assert error");
}

TEST_F(BaseSceneTest, ProgressBarSlidesInWithItsPercentageAndOut) {
    PlayScreen* s = start();
    const float w = s->progressBase->getContentSize().width;
    // With its centre half a width left of the edge the bar is just out of sight; at plus half a
    // width it lies flush with the edge.
    EXPECT_FLOAT_EQ(s->progressBase->getPositionX(), -0.5f * w);
    EXPECT_FLOAT_EQ(s->progressBase->getPositionY(), 0.81f * kFrameHeight);
    EXPECT_EQ(s->progressTimer->getParent(), s->progressBase);
    EXPECT_EQ(s->progressTimer->getType(), ProgressTimerType::Bar);
    EXPECT_EQ(s->progressTimer->getMidpoint(), Point(0, 0));
    EXPECT_EQ(s->progressTimer->getBarChangeRate(), Point(1, 0));

    // Set before the bar moves in, because moveInProgressBar hands the value to the timer at once,
    // before any frame has run.
    s->progressPercent = 40;
    s->moveInProgressBar();
    EXPECT_TRUE(s->progressShown);
    EXPECT_FLOAT_EQ(s->progressTimer->getPercentage(), 40);
    step(1.05f);
    EXPECT_NEAR(s->progressBase->getPositionX(), 0.5f * w, 0.01f);

    s->moveOutProgressBar();
    EXPECT_FALSE(s->progressShown);
    step(0.55f);
    EXPECT_NEAR(s->progressBase->getPositionX(), -0.5f * w, 0.01f);
}

TEST_F(BaseSceneTest, ProgressBarOutSoonAfterInEndsOffScreen) {
    PlayScreen* s = start();
    const float w = s->progressBase->getContentSize().width;
    s->moveInProgressBar();
    step(0.2f);
    s->moveOutProgressBar();
    // Long enough for the interrupted slide-in to have finished as well. Had it kept running
    // beside the slide-out, it could have left the bar on screen.
    step(1.2f);
    EXPECT_FALSE(s->progressShown);
    EXPECT_NEAR(s->progressBase->getPositionX(), -0.5f * w, 0.01f);
}

TEST_F(BaseSceneTest, PointerWaitsBesideTheNodeAndNudgesTowardsIt) {
    PlayScreen* s = start();
    Sprite* target = Sprite::create("0_HUD/PauseMenu/home-button.png");
    target->setPosition(Point(300, 400));
    // The target hangs on the background while the hand hangs on the layer, so the two positions
    // agree only if the hand is placed in the coordinates of its own parent.
    s->background->addChild(target);

    s->showIndicatorAtNode(target);
    ASSERT_NE(s->pointer, nullptr);
    // On the layer, above the HUD and the progress bar.
    EXPECT_EQ(s->pointer->getParent(), s);
    EXPECT_GT(s->pointer->getZOrder(), BaseScene::kHudMenuZ);
    EXPECT_GT(s->pointer->getZOrder(), BaseScene::kProgressBarZ);
    EXPECT_TRUE(s->pointer->isVisible());
    const Size hand = s->pointer->getContentSize();
    // The hand rests left of the target's left edge by 0.6 of the hand's height, although the gap
    // is horizontal. With a target 100 wide and a hand 50 high, x would be 300 - 50 - 30 = 220.
    const Point rest(300 - target->getContentSize().width * 0.5f - 0.6f * hand.height, 400);
    EXPECT_NEAR(s->pointer->getPositionX(), rest.x, 0.01f);
    EXPECT_NEAR(s->pointer->getPositionY(), rest.y, 0.01f);
    step(0.5f);
    // One nudge lasts a second: after half of it the hand is half its width further left, and
    // after the other half it is back at rest. The tolerance is wider here because the hand is
    // caught in motion.
    EXPECT_NEAR(s->pointer->getPositionX(), rest.x - 0.5f * hand.width, 0.5f);
    step(0.5f);
    EXPECT_NEAR(s->pointer->getPositionX(), rest.x, 0.5f);

    // A second call reuses the hand and starts again from the new node.
    Sprite* pointerBefore = s->pointer;
    target->setPosition(Point(500, 200));
    s->showIndicatorAtNode(target);
    EXPECT_EQ(s->pointer, pointerBefore);
    // Checked without a step in between, so the hand must jump to the new node within the call
    // itself.
    EXPECT_NEAR(s->pointer->getPositionY(), 200, 0.01f);
}

TEST_F(BaseSceneTest, BonusPromptRisesOnceHoldsAndGoesDown) {
    PlayScreen* s = start();
    s->showPlayDailyBonusMessage(nullptr);
    PlayBonusMessage* prompt = s->bonusPrompt;
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getZOrder(), BaseScene::kBonusPromptZ);
    const float h = prompt->bannerImage->getContentSize().height;
    EXPECT_TRUE(s->bonusPromptShown);

    step(0.45f);
    // At half its height the banner stands on the bottom edge of the screen; at minus half it is
    // entirely below it.
    EXPECT_NEAR(prompt->getPositionY(), 0.5f * h, 0.01f);
    EXPECT_FLOAT_EQ(prompt->getPositionX(), 0.5f * kFrameWidth);
    // Requests while it is up are ignored: it stays and keeps its timing.
    s->showPlayDailyBonusMessage(nullptr);
    // The ignored requests come at 0.45 s and 1.45 s. If either restarted the timing, the prompt
    // would still count as shown at 2.45 s.
    step(1.0f);
    s->showPlayDailyBonusMessage(nullptr);
    EXPECT_EQ(s->bonusPrompt, prompt);
    EXPECT_NEAR(prompt->getPositionY(), 0.5f * h, 0.01f);
    step(1.0f);  // 2.45 s: the slide-out has begun
    // The flag drops when the slide-out begins, not when the prompt has left the screen.
    EXPECT_FALSE(s->bonusPromptShown);
    step(0.4f);
    EXPECT_NEAR(prompt->getPositionY(), -0.5f * h, 0.01f);

    s->showPlayDailyBonusMessage(nullptr);
    EXPECT_TRUE(s->bonusPromptShown);
    step(0.45f);
    // The earlier pointer is measured again, so the second showing must raise the same prompt
    // object and not a new one.
    EXPECT_NEAR(prompt->getPositionY(), 0.5f * h, 0.01f);
}

namespace {

Node* makeTestBanner() {
    Node* banner = Node::create();
    // The tag is how the test finds this node among the children of a scene, so it must match the
    // number looked up below.
    banner->setTag(4242);
    return banner;
}

}  // namespace

TEST_F(BaseSceneTest, HouseBannerOnlyOnPlayScenesWhileActive) {
    GameManager* game = GameManager::sharedGameManager();
    // The source is a static hook, so it has to be set before the scenes are created and cleared
    // at the end, or later scenes would receive test banners.
    BaseScene::houseIconsBannerSource = &makeTestBanner;
    struct Case {
        bool active;
        bool homeScreen;
        bool banner;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        // Set before the scene is created, because the banner is looked up straight after create,
        // without the scene ever running.
        game->houseBannerActive = c.active;
        BaseScene* s = c.homeScreen ? static_cast<BaseScene*>(MainMenuScene::create())
                                    : static_cast<BaseScene*>(PlayScreen::create(false));
        Node* banner = s->getChildByTag(4242);
        EXPECT_EQ(banner != nullptr, c.banner) << "active " << c.active << " home " << c.homeScreen;
        if (banner) {
            EXPECT_EQ(banner->getZOrder(), BaseScene::kHouseBannerZ);
        }
    }
    game->houseBannerActive = false;
    BaseScene::houseIconsBannerSource = nullptr;
}
