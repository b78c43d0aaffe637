// The house icons banner: the strip, which games get icons and where, the
// publisher picture when none does, and what touching them sends and opens.
#include "CrossPromoFixture.h"
#include "../../game/support/GateAnswers.h"

#include "crosspromo/HouseIconsBannerLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace loom;
using crosspromo_test::CrossPromoFixture;
using Strings = std::vector<std::string>;

namespace {

// Builds the banner on a running scene from a prepared game list, then checks its menu items and
// the host calls that touching them causes. The fixture's promo object is the shared state: tests
// put installed package names into it before showBanner, and afterwards read back the queries,
// events and opened addresses it recorded. A touch that leads to the store runs in two steps,
// since nothing may open until the parental gate has been passed. Two tables of cases vary the
// game list and the publisher settings.
class BannerTest : public CrossPromoFixture {
protected:
    // The banner on a running scene, at (0, 0) as made.
    HouseIconsBannerLayer* showBanner(Array* games) {
        games->retain();  // across the frame that starts the scene
        run(Scene::create());
        // The extra reference on the list must last until create has read it. A test that looks at
        // the list after this helper returns depends on a reference held elsewhere.
        HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(games);
        games->release();
        runningScene()->addChild(banner, 100);
        step(1.0f / 60);
        return banner;
    }

    static MenuItem* item(HouseIconsBannerLayer* banner, size_t i) {
        // The cast is unchecked, so the index must be below the item count and the entry must
        // really be a MenuItem.
        return static_cast<MenuItem*>(banner->menuItems->objectAtIndex(i));
    }

    // Window point a little inside an item's lower left corner.
    static Point inside(const MenuItem* item) {
        // An item's position is in its parent's space, so the parent does the conversion. The
        // offset lands inside only while the anchor is (0, 0) and the item is larger than 10
        // points each way.
        return item->getParent()->convertToWorldSpace(item->getPosition() + Point(10, 10));
    }
};

}  // namespace

TEST_F(BannerTest, IsAnOpaqueBlackTouchableStripATenthOfTheScreenHigh) {
    HouseIconsBannerLayer* banner = showBanner(serverGames(1));
    EXPECT_EQ(banner->getPosition(), Point(0, 0));
    EXPECT_FLOAT_EQ(banner->getContentSize().width, kFrameWidth);
    EXPECT_FLOAT_EQ(banner->getContentSize().height, 0.1f * kFrameHeight);
    EXPECT_EQ(banner->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_TRUE(banner->isTouchEnabled());
    EXPECT_EQ(banner->screenSize, Size(kFrameWidth, kFrameHeight));

    ParticleSystem* stars = nullptr;
    Menu* menu = nullptr;
    // The children are told apart by type; if there were several of one type, the last would be
    // kept.
    for (Node* child : banner->getChildren()) {
        if (auto* p = dynamic_cast<ParticleSystem*>(child)) stars = p;
        if (auto* m = dynamic_cast<Menu*>(child)) menu = m;
    }
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getPosition(), Point(0.05f * kFrameWidth, 0.5f * 0.1f * kFrameHeight));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 2);
    // The menu has to be drawn over the particles, whatever z-order the particles have.
    EXPECT_GT(menu->getZOrder(), stars->getZOrder());
}

// An empty tags list stands for the publisher picture instead of icons; otherwise its length is
// also the expected number of icons.
struct IconCase {
    const char* name;
    size_t games;
    std::set<size_t> installed;
    std::vector<int> tags;   // the icons' tags, left to right
    size_t hostQuestions;    // installed-app queries asked
};

class BannerIcons : public BannerTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(BannerIcons, ShowUpToFourGamesNotInstalledTaggedWithTheirPlaceInTheList) {
    const IconCase& c = GetParam();
    Array* games = serverGames(c.games);
    for (size_t i : c.installed) promo.installed.insert(gameAt(games, i)->packageName);
    HouseIconsBannerLayer* banner = showBanner(games);

    // The number of queries proves that the scan stops at the fourth icon. With six games and the
    // second installed, games 0 to 4 are asked about and the sixth is not.
    EXPECT_EQ(promo.named("isApplicationInstalled").size(), c.hostQuestions);
    if (c.tags.empty()) {
        ASSERT_EQ(banner->menuItems->count(), 1u);
        // This test sets neither brand nor orientation, so the expected picture depends on the
        // values already in force, and matches the table entry for brand 2 with orientation 1.
        EXPECT_TRUE(shows(item(banner, 0), "CrossPromoX/cpx_banner_mimbly_portrait.png"));
        EXPECT_EQ(item(banner, 0)->getPosition(), Point(0, 0));
        EXPECT_EQ(item(banner, 0)->getAnchorPoint(), Point(0, 0));
        return;
    }
    ASSERT_EQ(banner->menuItems->count(), c.tags.size());
    const float w = kFrameWidth, h = 0.1f * kFrameHeight;
    for (size_t i = 0; i < c.tags.size(); ++i) {
        SCOPED_TRACE(i);
        MenuItem* icon = item(banner, i);
        // The tag is the index in the full list, not the slot on the strip: with game 1 installed,
        // slot 1 carries tag 2.
        EXPECT_EQ(icon->getTag(), c.tags[i]);
        EXPECT_TRUE(shows(icon, gameAt(games, c.tags[i])->localImagePath));
        EXPECT_EQ(icon->getAnchorPoint(), Point(0, 0));
        // The left edges fall at 0.1, 0.32, 0.54 and 0.76 of the width; a fifth would start at
        // 0.98.
        EXPECT_NEAR(icon->getPositionX(), (0.1f + 0.22f * i) * w, 0.01f);
        EXPECT_NEAR(icon->getPositionY(), 0.1f * h, 0.01f);
        // Starting at 0.1 of the strip's height and at most 0.8 tall after scaling, an icon ends
        // no higher than 0.9.
        EXPECT_LE(icon->getContentSize().height * icon->getScaleY(), 0.8f * h + 0.01f) << "the icon stays on the strip";
    }
}

INSTANTIATE_TEST_SUITE_P(
    CrossPromo, BannerIcons,
    ::testing::Values(IconCase{"SixNoneInstalled", 6, {}, {0, 1, 2, 3}, 4},
                      IconCase{"SecondInstalled", 6, {1}, {0, 2, 3, 4}, 5},
                      IconCase{"TwoGamesOnly", 2, {}, {0, 1}, 2},
                      IconCase{"AllButTheLastInstalled", 3, {0, 1}, {2}, 3},
                      IconCase{"AllInstalled", 3, {0, 1, 2}, {}, 3},
                      IconCase{"EmptyList", 0, {}, {}, 0}),
    [](const ::testing::TestParamInfo<IconCase>& info) { return info.param.name; });

TEST_F(BannerTest, TouchingAGameIconOpensItsStorePage) {
    promo.installed.insert("com.test.game0");
    HouseIconsBannerLayer* banner = showBanner(serverGames(3));
    ASSERT_EQ(banner->menuItems->count(), 2u);

    // Game 0 is installed and skipped, so item 1 is the game at index 2.
    tap(inside(item(banner, 1)));  // the third game
    EXPECT_TRUE(promo.openedURLs().empty()) << "the store opened before the parental gate";
    ASSERT_TRUE(game_test::passGate());
    EXPECT_EQ(promo.events(), (std::vector<Strings>{{"CrossPromoX", "Banner>MarketAppURL", "com.test.game2"}}));
    EXPECT_EQ(promo.openedURLs(), Strings{"market://details?id=com.test.game2"});
}

TEST_F(BannerTest, AGameWithoutAMarketURLOpensNothing) {
    Array* games = Array::create();
    games->addObject(CrossPromo::create(1, "Game", "", iconSource().c_str(), "", "", "com.test.nourl"));
    HouseIconsBannerLayer* banner = showBanner(games);
    // Calling the callback directly keeps the result independent of whether a touch hits the item.
    banner->gameItemCallBack(item(banner, 0));
    EXPECT_TRUE(promo.events().empty());
    EXPECT_TRUE(promo.openedURLs().empty());
}

struct PublisherCase {
    const char* name;
    int brand;
    int orientation;
    const char* picture;
    const char* publisher;
};

class BannerPublisher : public BannerTest, public ::testing::WithParamInterface<PublisherCase> {};

TEST_P(BannerPublisher, PictureAndStoreListingFollowTheBrand) {
    const PublisherCase& c = GetParam();
    // Both settings live in the shared manager and are set before the banner is made.
    GameManager::sharedGameManager()->publisherBrand = c.brand;
    GameManager::sharedGameManager()->screenOrientation = c.orientation;
    // An empty list leaves no icon to show, which brings up the publisher picture.
    HouseIconsBannerLayer* banner = showBanner(Array::create());
    ASSERT_EQ(banner->menuItems->count(), 1u);
    EXPECT_TRUE(shows(item(banner, 0), c.picture));

    tap(inside(item(banner, 0)));
    EXPECT_TRUE(promo.openedURLs().empty()) << "the store opened before the parental gate";
    ASSERT_TRUE(game_test::passGate());
    EXPECT_EQ(promo.events(), (std::vector<Strings>{{"CrossPromoX", "Banner>MarketPubURL", c.publisher}}));
    EXPECT_EQ(promo.openedURLs(), Strings{std::string("market://search?q=pub:") + c.publisher});
}

// The last case pins the fallbacks: brand 0 is treated as brand 1, and orientation 7 as landscape.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, BannerPublisher,
    ::testing::Values(
        PublisherCase{"MimblyPortrait", 2, 1, "CrossPromoX/cpx_banner_mimbly_portrait.png", "Mimbly Games"},
        PublisherCase{"MimblyLandscape", 2, 2, "CrossPromoX/cpx_banner_mimbly_landscape.png", "Mimbly Games"},
        PublisherCase{"VorloPortrait", 1, 1, "CrossPromoX/cpx_banner_vorloapps_portrait.png", "Vorlo Apps"},
        PublisherCase{"VorloLandscape", 1, 2, "CrossPromoX/cpx_banner_vorloapps_landscape.png", "Vorlo Apps"},
        PublisherCase{"UnknownBrandIsVorlo", 0, 7, "CrossPromoX/cpx_banner_vorloapps_landscape.png", "Vorlo Apps"}),
    [](const ::testing::TestParamInfo<PublisherCase>& info) { return info.param.name; });

TEST_F(BannerTest, WithoutAHostNoGameCountsAsInstalledAndNothingBreaks) {
    HostSeam::setBackend(nullptr);
    HouseIconsBannerLayer* banner = showBanner(serverGames(2));
    // A wrong count is reported without leaving the test, so the shared backend is still put back
    // at the end.
    EXPECT_EQ(banner->menuItems->count(), 2u);
    tap(inside(item(banner, 0)));  // analytics and the link go nowhere
    HostSeam::setBackend(&promo);
}
