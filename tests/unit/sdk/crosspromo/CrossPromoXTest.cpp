// The controller: the built-in games, which list the banner and the
// play-game scene are built from, the banner's slide from its edge and its
// hiding, the server's answer moving the loading scene on, and the loading
// scene's own waiting.
#include "../../game/support/DrawnFrames.h"
#include "CrossPromoFixture.h"

#include "ads/VorloAdServiceX.h"
#include "crosspromo/CrossPromoLoadingScene.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/render/TextureCache.h"
#include "scenes/BaseScene.h"

using namespace loom;
using crosspromo_test::CrossPromoFixture;
using crosspromo_test::Icon;

namespace {

// The controller is a singleton, so its list, flags and remembered layers would carry over from
// one test to the next; the base fixture resets the list and the flags before and after each test.
// The tests hand it a list or an answer, step frames and then read its fields or the running
// scene.
class CrossPromoXTest : public CrossPromoFixture {
protected:
    CrossPromoX* controller = CrossPromoX::sharedCrossPromoX();
};

}  // namespace

// ---------------------------------------------------------------------------
// The built-in list
// ---------------------------------------------------------------------------

TEST_F(CrossPromoXTest, BuiltInListHoldsTheMakersTenGamesWithShippedIcons) {
    Array* games = controller->getGameItemsFromLocal();
    ASSERT_EQ(games->count(), 10u);
    std::set<std::string> packages;
    for (size_t i = 0; i < games->count(); ++i) {
        CrossPromo* game = gameAt(games, i);
        ASSERT_NE(game, nullptr);
        SCOPED_TRACE(game->name);
        EXPECT_EQ(game->priority, static_cast<int>(i) + 1);
        // These pictures ship with the app, so the download address is simply the local path.
        EXPECT_EQ(game->imageUrl, game->localImagePath);
        EXPECT_EQ(game->localImagePath.rfind("CrossPromoX/Icon-", 0), 0u);
        // Loads the picture for real, which a check of the path's text would not do.
        EXPECT_NE(TextureCache::shared().addImage(game->localImagePath), nullptr);
        EXPECT_EQ(game->marketUrl, "market://details?id=" + game->packageName);
        EXPECT_TRUE(game->gameImplementationKey.empty());
        EXPECT_FALSE(game->name.empty());
        packages.insert(game->packageName);
    }
    // A set drops duplicates, so a size of 10 means that no two games share a package.
    EXPECT_EQ(packages.size(), 10u);
    EXPECT_EQ(gameAt(games, 0)->localImagePath, "CrossPromoX/Icon-NailSpa.png");
    // The first list is still alive in the pool, so a different address really means a second
    // object.
    EXPECT_NE(controller->getGameItemsFromLocal(), games) << "each call makes a new list";
}

// ---------------------------------------------------------------------------
// Server list or built-in list
// ---------------------------------------------------------------------------

struct SourceCase {
    const char* name;
    bool hasServerList;
    // One entry per game. The files are written even when hasServerList is false, so that row
    // shows that icons on disk count for nothing without a list.
    std::vector<Icon> icons;
    bool serverListUsed;
};

class ListSource : public CrossPromoXTest, public ::testing::WithParamInterface<SourceCase> {};

// The choice is all or nothing: one unusable icon sends both the banner and the scene to the
// built-in ten, with no mix of the two lists.
TEST_P(ListSource, BannerAndSceneUseTheServerListOnlyWhenEveryIconLoads) {
    const SourceCase& c = GetParam();
    Array* server = serverGames(c.icons);
    if (c.hasServerList) controller->CPX_setGamesItemsOnResponse(server);
    std::vector<std::string> missing;
    // The listener holds a reference to a local vector, so it has to be taken off again before the
    // test ends.
    FileUtils::shared().setMissingFileListener([&missing](const std::string& file) { missing.push_back(file); });

    const size_t texturesBefore = TextureCache::shared().cachedCount();
    Array* usable = controller->getGameItemsFromServer();
    EXPECT_EQ(usable, c.serverListUsed ? server : nullptr);
    // Readiness has to be decided from the file without loading it into the texture cache, so the
    // count may not move.
    EXPECT_EQ(TextureCache::shared().cachedCount(), texturesBefore) << "readiness decoded a picture";
    FileUtils::shared().setMissingFileListener(nullptr);
    // The message is evaluated only when the expectation fails, so at(0) is not reached on an
    // empty vector.
    EXPECT_TRUE(missing.empty()) << "an icon still to come is no missing asset: " << missing.at(0);

    // Ten is the size of the built-in list. With the second of three icons missing, the count is
    // therefore 10 and not 2 or 3.
    const size_t expected = c.serverListUsed ? c.icons.size() : 10;
    HouseIconsBannerLayer* banner = controller->CPX_showHouseIconsBannerFromServer();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->games->count(), expected);
    if (c.serverListUsed) {
        // Compares addresses: the banner uses the server's array itself, not a copy.
        EXPECT_EQ(banner->games, server);
    }

    Scene* scene = controller->CPX_showPlayGameSceneFromServer(nullptr);
    ASSERT_NE(scene, nullptr);
    auto* play = dynamic_cast<PlayGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->games->count(), expected);
}

// Corrupt and Oversized files exist on disk, so a check for existence alone would let them
// through; the oversized one is a real picture one pixel beyond the bound. An empty list has no
// icon that could fail, so it is usable and gives a count of 0, unlike having no list at all.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, ListSource,
    ::testing::Values(SourceCase{"NoServerListYet", false, {Icon::Present}, false},
                      SourceCase{"AllIconsDownloaded", true, {Icon::Present, Icon::Present, Icon::Present}, true},
                      SourceCase{"SecondIconMissing", true, {Icon::Present, Icon::Missing, Icon::Present}, false},
                      SourceCase{"IconNotAPicture", true, {Icon::Present, Icon::Corrupt}, false},
                      SourceCase{"IconBeyondTheBound", true, {Icon::Present, Icon::Oversized}, false},
                      SourceCase{"EmptyServerListIsUsable", true, {}, true}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

// An empty list is an answer, not a missing one: the banner falls back to a single publisher
// picture instead of the ten built-in games.
TEST_F(CrossPromoXTest, EmptyServerListGivesThePublisherBannerAndNoIconRow) {
    controller->CPX_setGamesItemsOnResponse(Array::create());
    HouseIconsBannerLayer* banner = controller->CPX_showHouseIconsBannerFromServer();
    ASSERT_EQ(banner->menuItems->count(), 1u);
    EXPECT_TRUE(shows(static_cast<Node*>(banner->menuItems->objectAtIndex(0)),
                      "CrossPromoX/cpx_banner_mimbly_portrait.png"));

    Scene* scene = controller->CPX_showPlayGameSceneFromServer(nullptr);
    auto* play = dynamic_cast<PlayGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->iconRow, nullptr);
}

TEST_F(CrossPromoXTest, ALaterListReplacesTheEarlierOneAndNullForgetsIt) {
    Array* first = serverGames(1);
    // The test's own reference keeps the list readable after the controller drops it. The count
    // goes from 2 here to 3 when the controller takes the list, back to 2 when it is replaced and
    // to 1 once the pool is drained.
    first->retain();
    controller->CPX_setGamesItemsOnResponse(first);
    controller->CPX_setGamesItemsOnResponse(serverGames(2));
    EXPECT_EQ(controller->serverList->count(), 2u);
    AutoreleasePool::current().drain();
    EXPECT_EQ(first->referenceCount(), 1u) << "the controller let go of the earlier list";
    first->release();

    controller->CPX_setGamesItemsOnResponse(nullptr);
    EXPECT_EQ(controller->getGameItemsFromServer(), nullptr);
}

// ---------------------------------------------------------------------------
// The banner: slide, memory, hiding
// ---------------------------------------------------------------------------

struct SlideCase {
    const char* name;
    int position;
    float startY;  // fractions of the window height; the banner is 0.1 high
    // Where the slide ends. Positions are the banner's lower edge, so at the top 1.0 is just
    // outside the window and 0.9 fully inside.
    float endY;
};

class BannerSlide : public CrossPromoXTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(BannerSlide, SlidesInFromItsEdgeInThreeTenthsOfASecond) {
    const SlideCase& c = GetParam();
    GameManager::sharedGameManager()->houseIconsBannerPosition = c.position;
    run(Scene::create());
    HouseIconsBannerLayer* banner = controller->CPX_showHouseIconsBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(controller->banner, banner);
    EXPECT_FLOAT_EQ(banner->getContentSize().height, 0.1f * kFrameHeight);
    EXPECT_FLOAT_EQ(banner->getPositionX(), 0);
    // The banner is placed outside the window on creation, before it joins a scene, so it can't
    // flash at its final place.
    EXPECT_NEAR(banner->getPositionY(), c.startY * kFrameHeight, 0.01f);

    runningScene()->addChild(banner, BaseScene::kHouseBannerZ);
    step(0.15f);
    // Half of the slide's 0.3 seconds has passed, so the banner is midway: for the top edge 0.95
    // of the height, halfway between 1.0 and 0.9.
    EXPECT_NEAR(banner->getPositionY(), 0.5f * (c.startY + c.endY) * kFrameHeight, 2.0f);
    // Brings the total to 0.35 seconds, just past the end of the slide, so the banner must have
    // come to rest.
    step(0.2f);
    EXPECT_NEAR(banner->getPositionY(), c.endY * kFrameHeight, 0.01f);
    EXPECT_FLOAT_EQ(banner->getPositionX(), 0);
}

INSTANTIATE_TEST_SUITE_P(CrossPromo, BannerSlide,
                         ::testing::Values(SlideCase{"Top", 1, 1.0f, 0.9f}, SlideCase{"Bottom", 2, -0.1f, 0.0f},
                                           SlideCase{"AnyOtherValueIsBottom", 0, -0.1f, 0.0f}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

// The controller remembers the latest banner without keeping it alive. A banner that is destroyed
// clears the pointer only if it is the one remembered; otherwise the older one would wipe out the
// newer.
TEST_F(CrossPromoXTest, ForgetsTheBannerWhenItIsDestroyed) {
    run(Scene::create());
    HouseIconsBannerLayer* older = controller->CPX_showHouseIconsBanner();
    runningScene()->addChild(older);
    HouseIconsBannerLayer* newer = controller->CPX_showHouseIconsBanner();
    runningScene()->addChild(newer);
    step(0.1f);

    older->removeFromParent();
    // The step lets the removal take full effect before the controller's pointer is read.
    step(1.0f / 60);
    EXPECT_EQ(controller->banner, newer) << "an older banner going leaves the newer one remembered";
    newer->removeFromParent();
    step(1.0f / 60);
    EXPECT_EQ(controller->banner, nullptr);
    controller->CPX_hideHouseIconsBanner();  // nothing to hide, nothing breaks
}

struct HideCase {
    const char* name;
    // Written to the game state after the banner is made, so it is the hide call that has to read
    // it.
    bool inGameScene;
    bool visibleAfter;
};

class BannerHide : public CrossPromoXTest, public ::testing::WithParamInterface<HideCase> {};

// Hiding changes visibility and doesn't remove the layer, so the banner needs no running scene
// here. Outside a play scene the call leaves it visible.
TEST_P(BannerHide, HidesOnlyWhileAPlaySceneShows) {
    const HideCase& c = GetParam();
    HouseIconsBannerLayer* banner = controller->CPX_showHouseIconsBanner();
    GameManager::sharedGameManager()->inGameScene = c.inGameScene;
    controller->CPX_hideHouseIconsBanner();
    EXPECT_EQ(banner->isVisible(), c.visibleAfter);
}

INSTANTIATE_TEST_SUITE_P(CrossPromo, BannerHide,
                         ::testing::Values(HideCase{"PlayScene", true, false}, HideCase{"MainMenu", false, true}),
                         [](const ::testing::TestParamInfo<HideCase>& info) { return info.param.name; });

TEST_F(CrossPromoXTest, PlayScenesAddTheBannerFromTheServerListWhileTheHouseBannerIsActive) {
    controller->CPX_setGamesItemsOnResponse(serverGames(3));
    GameManager::sharedGameManager()->houseBannerActive = true;
    game_test::TestScreen* screen = game_test::TestScreen::create(false, false);
    HouseIconsBannerLayer* banner = nullptr;
    for (Node* child : screen->getChildren()) {
        // The screen isn't run first: the banner is already a child when create returns, so the
        // flag is read while the screen is being built.
        if (auto* b = dynamic_cast<HouseIconsBannerLayer*>(child)) banner = b;
    }
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getZOrder(), BaseScene::kHouseBannerZ);
    EXPECT_EQ(banner->games, controller->serverList);
    EXPECT_EQ(controller->banner, banner);

    GameManager::sharedGameManager()->houseBannerActive = false;
    // Needs a new screen, because the flag was read when the first one was built.
    game_test::TestScreen* without = game_test::TestScreen::create(false, false);
    for (Node* child : without->getChildren()) EXPECT_EQ(dynamic_cast<HouseIconsBannerLayer*>(child), nullptr);
}

// ---------------------------------------------------------------------------
// The server's answer and the loading scene
// ---------------------------------------------------------------------------

TEST_F(CrossPromoXTest, ServerAnswerMovesTheLoadingSceneOnToItsTarget) {
    Scene* target = Scene::create();
    run(controller->CPX_showLoadingScene(target));
    CrossPromoLoadingScene* loading = runningLayer<CrossPromoLoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(controller->loadingScene, loading);

    // Even an empty list counts as the server's answer and ends the wait.
    controller->CPX_setGamesItemsOnResponse(Array::create());
    // Long enough for the fade to finish, after which the old scene is destroyed and the
    // controller's pointer cleared.
    step(0.7f);
    EXPECT_EQ(runningScene(), target);
    EXPECT_EQ(controller->loadingScene, nullptr) << "the loading scene is gone and forgotten";
}

TEST_F(CrossPromoXTest, ServerAnswerWithoutALoadingSceneIsOnlyKept) {
    Scene* shown = Scene::create();
    run(shown);
    Array* games = serverGames(2);
    controller->CPX_setGamesItemsOnResponse(games);
    // The same time in which a loading scene would have moved on, so an unchanged scene means that
    // no move was started.
    step(0.7f);
    EXPECT_EQ(runningScene(), shown);
    EXPECT_EQ(controller->serverList, games);
    EXPECT_EQ(controller->CPX_showHouseIconsBannerFromServer()->games, games);
}

struct WaitCase {
    const char* name;
    bool signedIn;
    // Time before the extra 0.6 seconds for the fade, not the whole time the scene is up.
    float waitSeconds;
    bool movedOn;
};

class LoadingWait : public CrossPromoXTest, public ::testing::WithParamInterface<WaitCase> {};

// Two limits apply: a signed-in player still sees the scene for a least time, and one who isn't
// signed in is let through after a most time. No server answer arrives in these rows.
TEST_P(LoadingWait, MovesOnByItselfAfterTheSignInOrAtTheLatest) {
    const WaitCase& c = GetParam();
    controller->signedIn = c.signedIn;
    Scene* target = Scene::create();
    run(controller->CPX_showLoadingScene(target));
    step(c.waitSeconds);
    // This time counts as waiting too. In the first row the target must still not be running 0.9
    // seconds after the start, in the third row 3.6 seconds after it.
    step(0.6f);  // the fade
    EXPECT_EQ(runningScene() == target, c.movedOn);
}

// The rows that move on wait exactly the scene's own constants, so they follow a change of the
// limits. The 0.3 and 3.0 are fixed and have to stay far enough below them.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, LoadingWait,
    ::testing::Values(WaitCase{"SignedInButShownTooShort", true, 0.3f, false},
                      WaitCase{"SignedInAndShownLongEnough", true, CrossPromoLoadingScene::kLeastSeconds, true},
                      WaitCase{"NotSignedInStillWaits", false, 3.0f, false},
                      WaitCase{"NotSignedInGivesUpWaiting", false, CrossPromoLoadingScene::kMostSeconds, true}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

// Three triggers compete: the direct call, the server's answer during the fade and the time limit
// afterwards. The later two must not start another transition.
TEST_F(CrossPromoXTest, LoadingSceneMovesOnOnlyOnce) {
    Scene* target = Scene::create();
    run(controller->CPX_showLoadingScene(target));
    CrossPromoLoadingScene* loading = runningLayer<CrossPromoLoadingScene>();
    loading->moveToNextScene();
    step(0.2f);
    controller->CPX_setGamesItemsOnResponse(Array::create());  // arrives during the fade
    step(0.6f);
    EXPECT_EQ(runningScene(), target);
    step(CrossPromoLoadingScene::kMostSeconds);
    EXPECT_EQ(runningScene(), target);
}

// With the switch on, the target is not shown yet but handed to the play-game scene as its next
// one, so it has to stay alive through both scenes.
TEST_F(CrossPromoXTest, LoadingSceneGoesThroughThePlayGameSceneWhenSwitchedOn) {
    controller->playGameSceneOn = true;
    Scene* target = Scene::create();
    run(controller->CPX_showLoadingScene(target));
    controller->CPX_setGamesItemsOnResponse(serverGames(3));
    step(0.7f);
    PlayGameScene* play = runningLayer<PlayGameScene>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->games, controller->serverList);
    EXPECT_EQ(play->nextScene, target);
}

TEST_F(CrossPromoXTest, AnOlderLoadingSceneGoingLeavesTheNewerRemembered) {
    Scene* older = controller->CPX_showLoadingScene(Scene::create());
    // Holding both scenes lets the test decide when each is destroyed. After the drain these are
    // the last references, so each release below destroys its scene at once.
    older->retain();
    Scene* newer = controller->CPX_showLoadingScene(Scene::create());
    CrossPromoLoadingScene* remembered = controller->loadingScene;
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(newer->getChildren().at(0), remembered);
    newer->retain();
    AutoreleasePool::current().drain();

    older->release();
    // The older scene's end may clear the pointer only if it still points to that scene's own
    // layer.
    EXPECT_EQ(controller->loadingScene, remembered);
    newer->release();
    EXPECT_EQ(controller->loadingScene, nullptr);
}

TEST_F(CrossPromoXTest, SignInAnswerStaysRecorded) {
    EXPECT_FALSE(controller->signedIn);
    controller->CPX_onSignedInResponse();
    // A repeated answer must not switch the flag back off.
    controller->CPX_onSignedInResponse();
    EXPECT_TRUE(controller->signedIn);
}

// ---------------------------------------------------------------------------
// What reaches the controller from the game state and the ad service
// ---------------------------------------------------------------------------

TEST_F(CrossPromoXTest, GameStateHandsEveryServerListOnButNoNullOne) {
    GameManager* game = GameManager::sharedGameManager();
    Array* games = serverGames(2);
    game->onCrossPromoResponse(games, false);
    EXPECT_EQ(controller->serverList, games);

    // The game state filters null out. Handed straight to the controller, null would forget the
    // list, so a failed request can't lose the last good one. An empty list does pass through.
    game->onCrossPromoResponse(nullptr, true);
    EXPECT_EQ(controller->serverList, games) << "a null list leaves the last one";

    Array* empty = Array::create();
    game->onCrossPromoResponse(empty, false);
    EXPECT_EQ(controller->serverList, empty);
}

TEST_F(CrossPromoXTest, AdServiceHidesTheBannerItMadeAScenePutUp) {
    VorloAdServiceX ads;
    ads.NAS_Initialize();
    // With -1 as the sole entry the rotation has nothing but the house banner to choose, which
    // sets the game's flag instead of starting a network.
    ads.bannerList = {-1};
    ads.NAS_InitBanner();  // the rotation reaches the house banner
    ASSERT_TRUE(GameManager::sharedGameManager()->houseBannerActive);

    run(Scene::create());
    // The ad service doesn't make the layer itself: the screen does, because it finds the flag
    // set, and the controller then remembers that banner.
    runningScene()->addChild(game_test::TestScreen::create(false, false));
    HouseIconsBannerLayer* banner = controller->banner;
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());

    // Hiding depends on inGameScene, which the fixture cleared and this test doesn't set, so
    // putting up the screen has to turn it on. The call also clears the flag, so screens made
    // later get no banner.
    ads.NAS_HideBanner();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(GameManager::sharedGameManager()->houseBannerActive);
}
