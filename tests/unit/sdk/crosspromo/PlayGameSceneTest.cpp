// The play-game scene: its background, the game's panel, the row of
// promoted games not installed, the play button and the icons' store links.
#include "CrossPromoFixture.h"
#include "../../game/support/GateAnswers.h"

#include "crosspromo/PlayGameScene.h"
#include "engine/director/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

using namespace loom;
using crosspromo_test::CrossPromoFixture;
using Strings = std::vector<std::string>;

namespace {

// Shows the promotion scene with an optional scene to go on to and a game list, then compares its
// layout with fractions of the background size and drives it with touches. showScene starts it and
// returns the layer, whose fields the tests read; small helpers find children by type and turn
// nodes into points to tap. Brand, orientation and installed games are set before showScene. Tests
// of touches clear the recorded calls once the scene is up, so that only what the touch caused is
// compared.
class PlayGameSceneTest : public CrossPromoFixture {
protected:
    // Holds its own references to both arguments while the scene starts, since the frame run there
    // could otherwise free them. The next scene may be null; the list may not. The references are
    // dropped before returning, so the layer is valid only as long as the running scene keeps it.
    PlayGameScene* showScene(Scene* next, Array* games) {
        if (next) next->retain();
        games->retain();  // across the frame that starts the scene
        run(PlayGameScene::scene(next, games));
        games->release();
        if (next) next->release();
        return runningLayer<PlayGameScene>();
    }

    static MenuItem* icon(PlayGameScene* scene, size_t i) {
        return static_cast<MenuItem*>(scene->iconItems->objectAtIndex(i));
    }

    // Searches direct children only and returns the first match, or null when there is none.
    template <typename T>
    static T* childOf(const Node* parent) {
        for (Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    static MenuItem* playButton(PlayGameScene* scene) {
        Menu* menu = childOf<Menu>(scene->playPanel);
        // Assumes the menu has at least one child. The result is null if the panel has no menu or
        // the first child is not a menu item.
        return menu ? dynamic_cast<MenuItem*>(menu->getChildren().at(0)) : nullptr;
    }

    static Point centreOf(const Node* node) {
        const Size size = node->getContentSize();
        // The conversion starts from the node's own space, so its anchor, position and any
        // scrolling of its parents are included. A node of 200 by 100 gives its local point (100,
        // 50).
        return node->convertToWorldSpace(Point(0.5f * size.width, 0.5f * size.height));
    }
};

}  // namespace

TEST_F(PlayGameSceneTest, SendsItsScreenNameAndCountsAsNoPlayScene) {
    // The house banner is switched on first; otherwise its absence below would prove nothing.
    GameManager::sharedGameManager()->houseBannerActive = true;
    PlayGameScene* scene = showScene(nullptr, serverGames(1));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(promo.named("GASendScreenMeasure").size(), 1u);
    EXPECT_EQ(promo.named("GASendScreenMeasure")[0].args, Strings{"CrossPromoX Scene"});
    EXPECT_FALSE(GameManager::sharedGameManager()->inGameScene);
    for (Node* child : scene->getChildren()) {
        // Z-order 100 serves as the mark of a house banner here, and only direct children of the
        // layer are examined.
        EXPECT_EQ(child->getZOrder() == 100, false) << "no house banner joins the promotion";
    }
}

struct BackgroundCase {
    const char* name;
    int brand;
    int orientation;
    const char* picture;
};

class PlayGameBackground : public PlayGameSceneTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(PlayGameBackground, FollowsTheBrandAndOrientation) {
    const BackgroundCase& c = GetParam();
    GameManager::sharedGameManager()->publisherBrand = c.brand;
    GameManager::sharedGameManager()->screenOrientation = c.orientation;
    PlayGameScene* scene = showScene(nullptr, Array::create());
    EXPECT_TRUE(shows(scene->background, c.picture));
    // The layer takes the background's size, not the frame's, which is why the layout tests
    // measure from backgroundSize.
    EXPECT_EQ(scene->getContentSize(), scene->background->getContentSize());
}

// Brand 0 with orientation 3 falls back to the Mimbly portrait picture. The banner's fallbacks go
// the other way, to Vorlo and landscape, so the two choices cannot be merged as they stand.
INSTANTIATE_TEST_SUITE_P(
    CrossPromo, PlayGameBackground,
    ::testing::Values(BackgroundCase{"VorloPortrait", 1, 1, "CrossPromoX/cpx_scene_vorlo_portrait.png"},
                      BackgroundCase{"VorloLandscape", 1, 2, "CrossPromoX/cpx_scene_vorlo_landscape.png"},
                      BackgroundCase{"MimblyPortrait", 2, 1, "CrossPromoX/cpx_scene_mimbly_portrait.png"},
                      BackgroundCase{"MimblyLandscape", 2, 2, "CrossPromoX/cpx_scene_mimbly_landscape.png"},
                      BackgroundCase{"OtherOrientationIsPortrait", 0, 3, "CrossPromoX/cpx_scene_mimbly_portrait.png"}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return info.param.name; });

TEST_F(PlayGameSceneTest, PanelHoldsTheGamesIconTitleAndPlayButton) {
    PlayGameScene* scene = showScene(nullptr, Array::create());
    const float W = scene->backgroundSize.width, H = scene->backgroundSize.height;
    LayerColor* panel = scene->playPanel;
    ASSERT_NE(panel, nullptr);
    // The panel itself is fully transparent and serves to hold and place its children.
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(panel->getContentSize(), Size(0.6f * W, 0.2f * H));
    // On a background of 1000 by 1000 the panel is 600 by 200 with its corner at (200, 535).
    EXPECT_EQ(panel->getPosition(), Point(0.2f * W, 0.535f * H));
    // Positions of the children are fractions of the panel, not of the background. On a 600 by 200
    // panel the play button sits at (408, 50).
    const float w = 0.6f * W, h = 0.2f * H;

    Sprite* gameIcon = nullptr;
    for (Node* child : panel->getChildren()) {
        // The icon is recognised by its picture, because the type alone would not say which sprite
        // it is.
        if (shows(child, "Icon-144.png")) gameIcon = static_cast<Sprite*>(child);
    }
    ASSERT_NE(gameIcon, nullptr);
    EXPECT_EQ(gameIcon->getPosition(), Point(0.2f * w, 0.5f * h));
    EXPECT_EQ(gameIcon->getAnchorPoint(), Point(0.5f, 0.5f));

    Label* title = childOf<Label>(panel);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Silkora Zuvura");
    EXPECT_EQ(title->getFontName(), "Images/CrossPromoX/Vani.ttf");
    EXPECT_FLOAT_EQ(title->getFontSize(), 28);
    EXPECT_EQ(title->getDimensions(), Size(0.5f * w, 0.7f * h));
    EXPECT_EQ(title->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(title->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(title->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(title->getPosition(), Point(0.425f * w, 0.185f * h));
    EXPECT_FALSE(title->lines().empty()) << "the title font was found";

    MenuItem* play = playButton(scene);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(shows(play, "CrossPromoX/cpx_scene_play_button.png"));
    EXPECT_EQ(play->getPosition(), Point(0.68f * w, 0.25f * h));
}

// An empty tags list means no row at all. Otherwise the slots are the number of shown games, but
// at least five.
struct RowCase {
    const char* name;
    size_t games;
    std::set<size_t> installed;
    std::vector<int> tags;
    size_t slots;  // content width in icon slots
};

class PlayGameRow : public PlayGameSceneTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PlayGameRow, ScrollsTheGamesNotInstalledWithTheirNames) {
    const RowCase& c = GetParam();
    Array* games = serverGames(c.games);
    // Installed games must be registered before the scene is made, as the row is filled from the
    // answers.
    for (size_t i : c.installed) promo.installed.insert(gameAt(games, i)->packageName);
    PlayGameScene* scene = showScene(nullptr, games);
    const float W = scene->backgroundSize.width, H = scene->backgroundSize.height;

    if (c.tags.empty()) {
        // With nothing to promote, the row is not created and no scroll view may be left among the
        // children.
        EXPECT_EQ(scene->iconRow, nullptr);
        EXPECT_EQ(scene->iconItems->count(), 0u);
        for (Node* child : scene->getChildren()) {
            EXPECT_NE(child, scene->iconScroll);
        }
        return;
    }
    ASSERT_NE(scene->iconRow, nullptr);
    EXPECT_EQ(scene->iconRow->getParent(), scene);
    EXPECT_EQ(scene->iconRow->getContentSize(), Size(0.6f * W, 0.18f * H));
    EXPECT_EQ(scene->iconRow->getPosition(), Point(0.2f * W, 0.225f * H));
    ScrollView* scroll = scene->iconScroll;
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getViewSize(), scene->iconRow->getContentSize());
    EXPECT_EQ(scroll->getDirection(), ScrollViewDirection::Horizontal);

    ASSERT_EQ(scene->iconItems->count(), c.tags.size());
    const Size first = icon(scene, 0)->getContentSize();
    // A slot is 1.4 icon widths. With icons 100 wide, three games still give five slots and a
    // content width of 700, while seven games give 980.
    EXPECT_NEAR(scroll->getContentSize().width, 1.4f * first.width * c.slots, 0.01f);
    for (size_t i = 0; i < c.tags.size(); ++i) {
        SCOPED_TRACE(i);
        MenuItem* item = icon(scene, i);
        CrossPromo* game = gameAt(games, c.tags[i]);
        // The tag is the place in the full list. With games 0 and 3 installed the icons carry 1,
        // 2, 4 and 5, though their positions run on without gaps.
        EXPECT_EQ(item->getTag(), c.tags[i]);
        EXPECT_TRUE(shows(item, game->localImagePath));
        EXPECT_EQ(item->getAnchorPoint(), Point(0, 0));
        // Spacing follows the place in the row, measured with the first icon's width: for icons
        // 100 wide, each starts 140 after the one before.
        EXPECT_NEAR(item->getPositionX(), 0.05f * W + 1.4f * first.width * i, 0.01f);
        EXPECT_NEAR(item->getPositionY(), 0.35f * 0.18f * H, 0.01f);
        Label* name = childOf<Label>(item);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), game->name);
        EXPECT_EQ(name->getFontName(), "Arial");
        EXPECT_FLOAT_EQ(name->getFontSize(), 15);
        EXPECT_EQ(name->getDimensions(), Size(first.width, 2 * first.height));
        // The box is twice as tall as the icon, so top alignment decides where a short name
        // appears within it.
        EXPECT_EQ(name->getVerticalAlignment(), TextVAlignment::Top);
        EXPECT_EQ(name->getPosition(), Point(0, -2.05f * first.height));
    }
}

INSTANTIATE_TEST_SUITE_P(
    CrossPromo, PlayGameRow,
    ::testing::Values(RowCase{"ThreeGamesFillFiveSlots", 3, {}, {0, 1, 2}, 5},
                      RowCase{"SevenGamesSevenSlots", 7, {}, {0, 1, 2, 3, 4, 5, 6}, 7},
                      RowCase{"InstalledOnesAreSkipped", 6, {0, 3}, {1, 2, 4, 5}, 5},
                      RowCase{"AllInstalled", 2, {0, 1}, {}, 0}, RowCase{"EmptyList", 0, {}, {}, 0}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST_F(PlayGameSceneTest, RowScrollsSidewaysAndComesToRestAtItsEnd) {
    PlayGameScene* scene = showScene(nullptr, serverGames(3));
    ScrollView* scroll = scene->iconScroll;
    const Size viewSize = scroll->getViewSize();
    // The drag starts near the right edge, which leaves room to pull left, and low in the view,
    // below the icons' lower edge at 0.35 of its height.
    const Point start = scroll->convertToWorldSpace(Point(0.9f * viewSize.width, 0.1f * viewSize.height));
    GLView* view = GLView::sharedOpenGLView();
    const int id = 1;
    // Touches count y from the top of the frame while world points count it from the bottom, so y
    // is flipped.
    float x = start.x, y = kFrameHeight - start.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    step(1.0f / 60);
    // Thirty moves add up to 1200 to the left and 150 up, with a frame after each so that the
    // scroll view follows step by step.
    for (int i = 0; i < 30; ++i) {
        x -= 40;
        y -= 5;  // a little up as well: the row does not follow
        view->handleTouchesMove(1, &id, &x, &y);
        step(1.0f / 60);
    }
    view->handleTouchesEnd(1, &id, &x, &y);
    // Time for the row to settle after the release, before its resting place is read.
    step(1.5f);
    EXPECT_NEAR(scroll->getContentOffset().x, scroll->minContainerOffset().x, 0.5f);
    // Guards the check above: an end offset of 0 would match a row that never moved.
    EXPECT_LT(scroll->getContentOffset().x, 0);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, 0);
}

TEST_F(PlayGameSceneTest, TouchingAnIconOpensItsStorePage) {
    promo.installed.insert("com.test.game0");
    PlayGameScene* scene = showScene(nullptr, serverGames(3));
    ASSERT_EQ(scene->iconItems->count(), 2u);
    // Drops what opening the scene recorded, including its installed-app queries.
    promo.calls.clear();

    // Game 0 is installed, so the first icon belongs to the game at index 1.
    tap(centreOf(icon(scene, 0)));  // the second game
    EXPECT_TRUE(promo.openedURLs().empty()) << "the store opened before the parental gate";
    ASSERT_TRUE(game_test::passGate());
    EXPECT_EQ(promo.events(), (std::vector<Strings>{{"CrossPromoX", "Scene>MarketAppURL", "com.test.game1"}}));
    EXPECT_EQ(promo.openedURLs(), Strings{"market://details?id=com.test.game1"});
}

TEST_F(PlayGameSceneTest, PlayGoesOnToTheSceneOnceWithOneEvent) {
    Scene* next = Scene::create();
    PlayGameScene* scene = showScene(next, Array::create());
    promo.calls.clear();

    tap(centreOf(playButton(scene)));
    // The button is still there while the scenes change, so the press must be ignored rather than
    // send a second event or start another change.
    tap(centreOf(playButton(scene)));  // a second press during the fade
    // Long enough for the change to finish, after which the next scene itself must be running.
    step(0.6f);
    EXPECT_EQ(runningScene(), next);
    EXPECT_EQ(promo.events(), (std::vector<Strings>{{"CrossPromoX", "Scene>PlayNow", "Clicked"}}));
}

TEST_F(PlayGameSceneTest, PlayWithoutASceneToGoToDoesNothing) {
    PlayGameScene* scene = showScene(nullptr, Array::create());
    // The running scene is noted before the press, so that staying on it can be told from a change
    // to another.
    Node* shown = runningScene();
    promo.calls.clear();
    tap(centreOf(playButton(scene)));
    step(0.6f);
    EXPECT_EQ(runningScene(), shown);
    EXPECT_TRUE(promo.events().empty());
}

TEST_F(PlayGameSceneTest, BackKeyDoesNothing) {
    // A next scene is supplied, so the back key would have somewhere to go if it were handled like
    // the play button.
    showScene(Scene::create(), Array::create());
    Node* shown = runningScene();
    keyBack();
    step(0.6f);
    EXPECT_EQ(runningScene(), shown);
    // Staying on the scene is not enough: the key must not end the application either.
    EXPECT_FALSE(loom::Director::sharedDirector()->isEnded());
}
