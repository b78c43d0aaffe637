// The play-game scene (all games, three games) and the cross promotion's
// loading scene, drawn on the headless GL backend and saved under the build
// folder (screen-pictures/), to be looked at.
#include "tests/unit/sdk/crosspromo/CrossPromoFixture.h"


#include <filesystem>

#include "tests/unit/game/support/DrawnFrames.h"
#include "crosspromo/PlayGameScene.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Image.h"
#include "scenes/BaseScene.h"

using namespace loom;
using crosspromo_test::CrossPromoFixture;

namespace {

class CrossPromoPictures : public game_test::DrawnFrames<CrossPromoFixture> {
protected:
    static void save(const std::string& name) { saveFrame("screen-pictures", name); }
};

}  // namespace

TEST_F(CrossPromoPictures, PlayGameScene) {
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

TEST_F(CrossPromoPictures, LoadingScene) {
    run(CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(Scene::create()));
    step(0.5f);
    save("cross_promo_loading_scene");
}
