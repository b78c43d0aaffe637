// The house ads: the banner that follows the running scene, the interstitial
// with its close button over a dimmed, touch-swallowing background, the
// store link, and the ad service's calls. Drawn on a headless GL context,
// since the banner rides on the director's drawing pass. (Their pictures to
// look at: tests/pictures/.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HouseAdsFixture.h"
#include "../../game/support/GateAnswers.h"
#include "ads/VorloAdServiceX.h"
#include "ads/VorloHouseAdsBGX.h"
#include "ads/VorloHouseAdsX.h"
#include "engine/director/GLView.h"
#include "engine/director/TouchDispatcher.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/MessageBox.h"

using namespace loom;

namespace {

// The banner and the interstitial lead to this same link, in both cases after the parental gate.
const char* const kStore = "market://search?q=pub:Vorlo Apps";

// Helpers for finding the parts of the ads in the node tree, and a scene whose button shows
// whether a touch got through to the game.
class HouseAdsTest : public ads_test::HouseAdsFixture {
protected:
    // A plain scene with a button in the bottom left corner that counts
    // its presses: what lies beneath the ads.
    Scene* sceneWithButton() {
        Scene* scene = Scene::create();
        // The callback writes to the fixture, so scenes from one case all add to the same counter,
        // including a scene that replaces another.
        MenuItem* button = MenuItem::create([this](Ref*) { ++beneathPresses; });
        button->setContentSize(Size(50, 50));
        button->setPosition(Point(30, 30));
        scene->addChild(Menu::create(button));
        return scene;
    }

    std::vector<std::string> openedUrls() const {
        std::vector<std::string> urls;
        // A call without arguments is kept as an empty string, so an openURL that lost its link
        // still counts as an opening.
        for (const auto& call : host.named("openURL")) urls.push_back(call.args.empty() ? "" : call.args[0]);
        return urls;
    }

    // Gives nullptr while no interstitial is up, which lets a test assert on the result instead of
    // reading through an empty menu.
    MenuItemImage* interstitialPicture() const {
        if (!ads()->interstitialMenu || ads()->interstitialMenu->getChildren().empty()) return nullptr;
        return dynamic_cast<MenuItemImage*>(ads()->interstitialMenu->getChildren().front());
    }

    // The close button sits in a menu of its own inside the picture, so the search goes through
    // the picture's children, past others such as the store badge, to the first Menu.
    MenuItem* closeButton() const {
        MenuItemImage* picture = interstitialPicture();
        if (!picture) return nullptr;
        for (Node* child : picture->getChildren()) {
            if (auto* menu = dynamic_cast<Menu*>(child)) return dynamic_cast<MenuItem*>(menu->getChildren().front());
        }
        return nullptr;
    }


    int beneathPresses = 0;
};

// ---------------------------------------------------------------------------
// Banner
// ---------------------------------------------------------------------------

TEST_F(HouseAdsTest, BannerShowsAtTheTopAndGoesWhenHidden) {
    // A scene has to be running before an ad is shown, because the ads attach themselves to the
    // running scene.
    run(sceneWithButton());
    ads()->NHA_showHouseBannerAd();
    EXPECT_EQ(Director::sharedDirector()->notificationNode(), ads());
    // Showing puts the house ads object in the director's notification slot; the menu is looked at
    // after one frame has been drawn, since the banner is placed during the drawing pass.
    step(1.0f / 60);
    Menu* banner = ads()->bannerMenu;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), runningScene());
    auto* item = dynamic_cast<MenuItemImage*>(banner->getChildren().front());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(shows(item, VorloHouseAdsX::kBannerImage));
    const Rect box = item->boundingBox();
    // The banner is centred across the frame and its upper edge touches the top, each within half
    // a pixel.
    EXPECT_NEAR(box.midX(), 0.5f * kFrameWidth, 0.5f);
    EXPECT_NEAR(box.maxY(), kFrameHeight, 0.5f);

    // A tap opens the parental gate and not the store. passGate() gives the right answer and
    // returns whether there was a gate to pass, and the link is opened after that.
    tap(worldPosition(item));
    EXPECT_TRUE(openedUrls().empty()) << "the store opened before the parental gate";
    ASSERT_TRUE(game_test::passGate());
    EXPECT_EQ(openedUrls(), std::vector<std::string>{kStore});
    step(3.0f);  // the verdict blinks, then the gate rises away

    ads()->NHA_hideHouseBannerAd();
    EXPECT_EQ(ads()->bannerMenu, nullptr);
    EXPECT_EQ(Director::sharedDirector()->notificationNode(), nullptr);
    // More frames are drawn after hiding to show that the drawing pass does not put the banner
    // back. The one child left in the scene is the menu of the test's own button.
    step(0.2f);
    for (Node* child : runningScene()->getChildren()) EXPECT_EQ(dynamic_cast<MenuItemImage*>(child), nullptr);
    EXPECT_EQ(runningScene()->getChildrenCount(), 1u);
}

// The scene ends with two children, the button's menu and the single banner menu, and the menu
// pointer is the same after both shows.
TEST_F(HouseAdsTest, ASecondBannerShowKeepsTheOneBanner) {
    run(sceneWithButton());
    ads()->NHA_showHouseBannerAd();
    step(1.0f / 60);
    Menu* first = ads()->bannerMenu;
    ads()->NHA_showHouseBannerAd();
    step(1.0f / 60);
    EXPECT_EQ(ads()->bannerMenu, first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(runningScene()->getChildrenCount(), 2u);
}

TEST_F(HouseAdsTest, HidingTheBannerLeavesAnOpenMessageBoxOnScreen) {
    run(sceneWithButton());
    ads()->NHA_showHouseBannerAd();
    step(1.0f / 60);
    // The message box takes over the director's single notification slot from the house ads.
    // Hiding the banner may clear that slot only if the house ads still occupy it; clearing it
    // blindly would take the box off the screen.
    MessageBox::show("Network not Reacheable!", "Try More Apps Later");
    Node* overlay = Director::sharedDirector()->notificationNode();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay, ads());
    ads()->NHA_hideHouseBannerAd();
    EXPECT_EQ(Director::sharedDirector()->notificationNode(), overlay);
    EXPECT_EQ(ads()->bannerMenu, nullptr);
}

// The ways a scene can be left, including whether the old scene survives the change. If it does,
// the banner menu still has a living parent to be moved away from.
struct SceneChange {
    const char* name;
    bool fade;
    bool oldSceneHeld;  // something still holds the scene that was left
};

class BannerAcrossScenes : public HouseAdsTest, public ::testing::WithParamInterface<SceneChange> {};

TEST_P(BannerAcrossScenes, FollowsIntoTheNextScene) {
    Scene* first = sceneWithButton();
    // Retaining the first scene lets the case choose its lifetime. Without the later release it
    // outlives the change; with it, the test no longer keeps the scene alive.
    first->retain();
    run(first);
    ads()->NHA_showHouseBannerAd();
    step(1.0f / 60);
    if (!GetParam().oldSceneHeld) first->release();
    Scene* next = sceneWithButton();
    // The test holds the next scene so that the pointer is still good for the checks after the
    // change, whatever the director does with it.
    next->retain();
    Director::sharedDirector()->replaceScene(GetParam().fade ? static_cast<Node*>(TransitionFade::create(0.5f, next))
                                                             : static_cast<Node*>(next));
    // The fade lasts 0.5 seconds, so 0.6 carries it past its end and the next scene is the running
    // one. A plain replacement needs a single frame.
    step(GetParam().fade ? 0.6f : 1.0f / 60);
    ASSERT_EQ(runningScene(), next);
    EXPECT_EQ(ads()->bannerMenu->getParent(), next);
    // Having the right parent is not enough: the menu must also have been started again in the new
    // scene.
    EXPECT_TRUE(ads()->bannerMenu->isRunning());
    next->release();
    if (GetParam().oldSceneHeld) first->release();
}

INSTANTIATE_TEST_SUITE_P(Changes, BannerAcrossScenes,
                         ::testing::Values(SceneChange{"replace", false, false}, SceneChange{"fade", true, false},
                                           SceneChange{"replace_with_the_old_scene_held", false, true}),
                         [](const ::testing::TestParamInfo<SceneChange>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Interstitial
// ---------------------------------------------------------------------------

TEST_F(HouseAdsTest, InterstitialSlidesDownOverADimmedScreen) {
    // The interstitial is built during the show call itself, so its nodes are checked without
    // drawing a frame first, unlike the banner.
    run(sceneWithButton());
    ads()->NHA_showHouseInterstitialAd();
    VorloHouseAdsBGX* background = ads()->background;
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), runningScene());
    EXPECT_EQ(background->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(background->getOpacity(), 140);
    EXPECT_EQ(background->getContentSize(), Size(kFrameWidth, kFrameHeight));

    Menu* menu = ads()->interstitialMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), runningScene());
    // The menu lies one level above the dimming background, so the picture is drawn over it.
    EXPECT_EQ(menu->getZOrder(), 1);
    EXPECT_NEAR(menu->getPositionY(), kFrameHeight, 1) << "starts above the screen";
    // The menu starts one frame height up and slides to (0, 0); 1.1 seconds is enough for the
    // slide to finish.
    step(1.1f);
    EXPECT_EQ(menu->getPosition(), Point(0, 0));

    MenuItemImage* picture = interstitialPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(shows(picture, VorloHouseAdsX::kInterstitialImage));
    EXPECT_EQ(picture->getPosition(), Point(0.5f * kFrameWidth, 0.5f * kFrameHeight));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
    // The picture keeps its full width but is drawn at 0.8 of its height.
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.8f);

    // The close button in the picture's top right corner, inside it.
    MenuItem* close = closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(shows(close, VorloHouseAdsX::kCloseImage));
    // The close button's box and this size are both in the picture's own unscaled coordinates, so
    // the 0.8 scale does not enter the comparison. For a picture 400 wide, the button would have
    // to start beyond 300 and end by 400.
    const Size p = picture->getContentSize();
    const Rect closeBox = close->boundingBox();
    EXPECT_GT(closeBox.minX(), 0.75f * p.width);
    EXPECT_GT(closeBox.minY(), 0.75f * p.height);
    EXPECT_LE(closeBox.maxX(), p.width);
    EXPECT_LE(closeBox.maxY(), p.height);
    EXPECT_EQ(childrenShowing(picture, VorloHouseAdsX::kStoreBadgeImage).size(), 1u);
}

// Where the finger goes down and what should follow: the picture leads to the store and closes the
// ad, the close button just closes it, and a touch elsewhere does neither.
struct TouchCase {
    const char* name;
    enum Where { Picture, Close, Elsewhere } where;
    bool opensStore;
    bool closes;
};

class InterstitialTouches : public HouseAdsTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(InterstitialTouches, OnlyItsButtonsReact) {
    const TouchCase& c = GetParam();
    run(sceneWithButton());
    ads()->NHA_showHouseInterstitialAd();
    step(1.1f);
    VorloHouseAdsBGX* background = ads()->background;
    // Closing the ad lets go of the background. The extra hold keeps it alive so that its parent
    // and its touch registration can still be asked about afterwards.
    background->retain();
    // A touch elsewhere is aimed at the button beneath on purpose, since that is where a leak
    // through the background would show.
    Point where(30, 30);  // the button beneath
    if (c.where == TouchCase::Picture) where = worldPosition(interstitialPicture());
    if (c.where == TouchCase::Close) where = worldPosition(closeButton());
    tap(where);

    // The picture opens the parental gate over the game; the store follows
    // a right answer.
    EXPECT_TRUE(openedUrls().empty());
    // False is expected for the close button and for a touch elsewhere, which proves that no gate
    // was opened there, not merely that no link was.
    EXPECT_EQ(game_test::passGate(), c.opensStore);
    EXPECT_EQ(openedUrls(), c.opensStore ? std::vector<std::string>{kStore} : std::vector<std::string>{});
    step(2.0f);
    EXPECT_EQ(ads()->interstitialMenu == nullptr, c.closes);
    EXPECT_EQ(ads()->background == nullptr, c.closes);
    EXPECT_EQ(background->getParent() == nullptr, c.closes);
    // The background must leave the touch dispatcher together with the scene tree. If it stayed
    // registered, it would go on swallowing touches for an ad that is no longer visible.
    EXPECT_EQ(Director::sharedDirector()->touchDispatcher()->hasDelegate(background), !c.closes);
    EXPECT_EQ(beneathPresses, 0);
    background->release();

    // The same spot that was blocked now counts one press, so touches really come back after
    // closing.
    if (c.closes) {
        tap(Point(30, 30));
        EXPECT_EQ(beneathPresses, 1) << "the screen reacts again once the interstitial is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, InterstitialTouches,
                         ::testing::Values(TouchCase{"picture", TouchCase::Picture, true, true},
                                           TouchCase{"close_button", TouchCase::Close, false, true},
                                           TouchCase{"elsewhere", TouchCase::Elsewhere, false, false}),
                         [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// On a phone the picture, sized for the art's frame, is scaled into the window.
TEST_F(HouseAdsTest, OnAPhoneFrameTheInterstitialFitsTheWindow) {
    const float W = 1080, H = 2400;
    GLView::sharedOpenGLView()->setFrameSize(W, H);
    // The content scale follows the taller frame: 1024 / 2400 is about 0.43. It is set before the
    // scene and the ad are built, so that their sizes are worked out with it.
    Director::sharedDirector()->setContentScaleFactor(1024.0f / H);
    run(sceneWithButton());
    ads()->NHA_showHouseInterstitialAd();
    step(1.1f);
    MenuItemImage* picture = interstitialPicture();
    ASSERT_NE(picture, nullptr);
    // The box is in the coordinates of the picture's parent, so its two corners are converted to
    // world space before they are compared with the window.
    const Rect box = picture->boundingBox();
    const Point low = picture->getParent()->convertToWorldSpace(Point(box.minX(), box.minY()));
    const Point high = picture->getParent()->convertToWorldSpace(Point(box.maxX(), box.maxY()));
    EXPECT_GE(low.x, 0);
    EXPECT_LE(high.x, W);
    EXPECT_GE(low.y, 0);
    EXPECT_LE(high.y, H);
}

// Pointers and the child count are compared, so a second show may neither rebuild the ad nor stack
// another background, which would dim the screen twice.
TEST_F(HouseAdsTest, ASecondInterstitialShowChangesNothing) {
    run(sceneWithButton());
    ads()->NHA_showHouseInterstitialAd();
    Menu* menu = ads()->interstitialMenu;
    VorloHouseAdsBGX* background = ads()->background;
    const size_t children = runningScene()->getChildrenCount();
    ads()->NHA_showHouseInterstitialAd();
    EXPECT_EQ(ads()->interstitialMenu, menu);
    EXPECT_EQ(ads()->background, background);
    EXPECT_EQ(runningScene()->getChildrenCount(), children);
}

// A layer taking touches one by one at the layers' priority, as the
// treatment scenes do: it counts the touches it gets.
class TouchCounter : public Layer {
public:
    // The new layer is autoreleased, so the caller must add it to a scene to keep it. The touch
    // mode is set before touches are enabled, so the layer registers one by one from the start.
    static TouchCounter* create() {
        auto* layer = new TouchCounter();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch. The count goes up once for a touch that begins on this
    // layer, not for its moves or its end.
    bool touchBegan(Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

TEST_F(HouseAdsTest, ASceneChangeUnderTheInterstitialLeavesTheNextSceneTouchable) {
    run(sceneWithButton());
    ads()->NHA_showHouseInterstitialAd();
    // The scene is replaced while the interstitial is still sliding in, so the ad goes away with
    // its scene and without a hide call.
    step(0.2f);
    Scene* next = sceneWithButton();
    TouchCounter* counter = TouchCounter::create();
    next->addChild(counter);
    Director::sharedDirector()->replaceScene(next);
    step(1.0f / 60);
    tap(Point(30, 30));
    // The first tap lands on the button, which takes it before the layer; the second misses the
    // button and reaches the layer. That gives one press and one counted touch. A background left
    // in the dispatcher would have swallowed both.
    tap(Point(0.5f * kFrameWidth, 0.5f * kFrameHeight));
    EXPECT_EQ(beneathPresses, 1);
    EXPECT_EQ(counter->touches, 1) << "the touch off the button reaches the scene's layer";
    // A later hide, and a new show in the new scene, still work.
    ads()->NHA_hideHouseInterstitialAd();
    ads()->NHA_showHouseInterstitialAd();
    ASSERT_NE(ads()->interstitialMenu, nullptr);
    EXPECT_EQ(ads()->interstitialMenu->getParent(), runningScene());
    // No time passes after the new show, so the background blocks touches at once, before the
    // picture has slid in; the press count stays at 1.
    tap(Point(30, 30));
    EXPECT_EQ(beneathPresses, 1);
}

// The service is used without NAS_Initialize, so these two calls do not depend on the ad switch.
// They act on the same shared house ads object that the test inspects.
TEST_F(HouseAdsTest, TheAdServiceShowsAndHidesTheInterstitial) {
    run(sceneWithButton());
    VorloAdServiceX service;
    service.NAS_HA_ShowHouseAdInterstitial();
    ASSERT_NE(ads()->interstitialMenu, nullptr);
    VorloHouseAdsBGX* background = ads()->background;
    ASSERT_NE(background, nullptr);
    // Held for the checks after the hide, when the house ads no longer point to the background.
    background->retain();
    EXPECT_EQ(ads()->interstitialMenu->getParent(), runningScene());

    service.NAS_HA_HideHouseAdInterstitial();
    EXPECT_EQ(ads()->interstitialMenu, nullptr);
    EXPECT_EQ(ads()->background, nullptr);
    EXPECT_FALSE(Director::sharedDirector()->touchDispatcher()->hasDelegate(background));
    EXPECT_EQ(background->getParent(), nullptr);
    background->release();
    // Hiding again is harmless.
    service.NAS_HA_HideHouseAdInterstitial();
}

// No scene was started, so there is nothing to attach to. The show must leave both pointers null
// instead of keeping half-built nodes, which would make a later show look like a repeat.
TEST_F(HouseAdsTest, NothingRunningNothingShown) {
    ads()->NHA_showHouseInterstitialAd();
    EXPECT_EQ(ads()->interstitialMenu, nullptr);
    EXPECT_EQ(ads()->background, nullptr);
}

}  // namespace
