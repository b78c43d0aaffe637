// The banner over a play screen and the play-game scene, drawn on the
// headless GL backend and saved under the build folder (screen-pictures/)
// to be looked at (the loading scene too); plus what only the pixels show: the strip is black and
// opaque over the scene, and the icons sit on it.
#include "CrossPromoFixture.h"

#include <filesystem>

#include "crosspromo/HouseIconsBannerLayer.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Image.h"
#include "scenes/BaseScene.h"

using namespace loom;
using crosspromo_test::CrossPromoFixture;

namespace {

const std::string kFolder = std::string(SILKORA_BINARY_DIR) + "/screen-pictures/";

class ArmsBackdrop : public BaseScene {
public:
    static ArmsBackdrop* create() {
        auto* s = new ArmsBackdrop();
        s->init();
        s->autorelease();
        return s;
    }
    bool init() override {
        if (!BaseScene::init()) return false;
        setBackground("3_ArmsScene/bg.png");
        addHUD();
        return true;
    }
};

class CrossPromoPicturesTest : public CrossPromoFixture {
protected:
    void SetUp() override {
        CrossPromoFixture::SetUp();
        if (!gl_.create(static_cast<int>(kFrameWidth), static_cast<int>(kFrameHeight))) {
            GTEST_SKIP() << "no headless GL: " << gl_.lastError();
        }
        Director::sharedDirector()->setDrawingEnabled(true);
        std::filesystem::create_directories(kFolder);
    }
    void TearDown() override {
        CrossPromoFixture::TearDown();
        gl_.destroy();
    }

    void save(const std::string& name) {
        EXPECT_TRUE(ScreenCapture::saveFrameToPNG(kFolder + name + ".png")) << name;
    }

    Color4B pixel(const Point& p) {
        Image frame;
        EXPECT_TRUE(ScreenCapture::captureFrame(frame));
        const int x = static_cast<int>(p.x);
        const int y = frame.height() - 1 - static_cast<int>(p.y);
        const uint8_t* px = frame.data() + (static_cast<size_t>(y) * frame.width() + x) * 4;
        return Color4B{px[0], px[1], px[2], px[3]};
    }

    static bool isBlack(const Color4B& c) { return c.r < 8 && c.g < 8 && c.b < 8; }

    HeadlessGLContext gl_;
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
    run(BaseScene::sceneWithLayer(ArmsBackdrop::create()));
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

TEST_F(CrossPromoPicturesTest, PlayGameScene) {
    promo.installed.insert("com.mimbly.petvet");
    run(CrossPromoX::sharedCrossPromoX()->CPX_showPlayGameScene(Scene::create()));
    step(0.5f);
    save("play_game_scene");

    promo.installed.clear();
    Director::sharedDirector()->reset();
    Array* three = CrossPromoX::sharedCrossPromoX()->getGameItemsFromLocal();
    while (three->count() > 3) three->removeLastObject();
    three->retain();
    run(PlayGameScene::scene(nullptr, three));
    three->release();
    step(0.5f);
    save("play_game_scene_three_games");
}

TEST_F(CrossPromoPicturesTest, LoadingScene) {
    run(CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(Scene::create()));
    step(0.5f);
    save("cross_promo_loading_scene");
}
