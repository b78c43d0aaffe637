// The house icons banner over a play screen, drawn on the headless GL
// backend: the strip is black and opaque over the scene, and the icons sit
// on it (its pictures are saved under the build folder, screen-pictures/,
// with the play-game and loading scenes of tests/pictures/).
#include "CrossPromoFixture.h"


#include <filesystem>

#include "../../game/support/DrawnFrames.h"
#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Image.h"
#include "scenes/BaseScene.h"

using namespace loom;
using crosspromo_test::CrossPromoFixture;

namespace {

class CrossPromoPicturesTest : public game_test::DrawnFrames<CrossPromoFixture> {
protected:
    static void save(const std::string& name) { saveFrame("screen-pictures", name); }
    static Color4B pixel(const Point& p) { return framePixel(p); }
    static bool isBlack(const Color4B& c) { return c.r < 8 && c.g < 8 && c.b < 8; }
};

}  // namespace

struct BannerPictureCase {
    const char* name;
    int position;
    bool serverGames;  // false: an empty list, the publisher picture
};

class BannerPicture : public CrossPromoPicturesTest, public ::testing::WithParamInterface<BannerPictureCase> {};

TEST_P(BannerPicture, OverAPlayScreen) {
    const BannerPictureCase& c = GetParam();
    GameManager* game = GameManager::sharedGameManager();
    game->houseIconsBannerPosition = c.position;
    game->houseBannerActive = true;
    promo.installed.insert("com.mimbly.hairdo");
    if (!c.serverGames) CrossPromoX::sharedCrossPromoX()->CPX_setGamesItemsOnResponse(Array::create());
    run(BaseScene::sceneWithLayer(game_test::TestScreen::create(true, false)));
    step(0.5f);
    save(std::string("house_banner_") + c.name);

    const float stripY = c.position == 1 ? 0.95f * kFrameHeight : 0.05f * kFrameHeight;
    if (c.serverGames) {
        // Black between the icons, something else on them.
        EXPECT_TRUE(isBlack(pixel(Point(0.27f * kFrameWidth, stripY))));
        EXPECT_FALSE(isBlack(pixel(Point(0.1f * kFrameWidth + 40, stripY))));
    } else {
        EXPECT_FALSE(isBlack(pixel(Point(0.5f * kFrameWidth, stripY))));
    }
    // The scene itself shows outside the strip.
    const float sceneY = c.position == 1 ? 0.85f * kFrameHeight : 0.15f * kFrameHeight;
    EXPECT_FALSE(isBlack(pixel(Point(0.27f * kFrameWidth, sceneY))));
}

INSTANTIATE_TEST_SUITE_P(CrossPromo, BannerPicture,
                         ::testing::Values(BannerPictureCase{"top", 1, true}, BannerPictureCase{"bottom", 2, true},
                                           BannerPictureCase{"publisher", 1, false}),
                         [](const ::testing::TestParamInfo<BannerPictureCase>& info) { return info.param.name; });
