// Every screen drawn on the headless GL backend and saved as a picture under
// the build folder (screen-pictures/), to be looked at.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "tests/unit/game/scenes/ScreenFixture.h"
#include "tests/unit/game/support/DrawnFrames.h"
#include "app/GameManager.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Image.h"
#include "rewards/DailyBonusBoard.h"
#include "rewards/DailyBonusMessage.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/EndScene.h"
#include "scenes/MainMenuScene.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

class ScreenPictures : public game_test::DrawnFrames<ScreenFixture> {
protected:
    static void save(const std::string& name) { saveFrame("screen-pictures", name); }
};

}  // namespace

TEST_F(ScreenPictures, HomeScreenWithTheBonusMessageAndTheBoard) {
    MainMenuScene* menu = MainMenuScene::create();
    run(BaseScene::sceneWithLayer(menu));
    step(0.5f);
    save("main_menu");

    menu->mainMenu->setEnabled(false);
    DailyBonusMessage* message = DailyBonusMessage::create(
        menu,
        "Congratulations !! You have unlocked \n a BackStrip. Keep returning each day to unlock \n new cool items",
        loom_callfuncO_selector(MainMenuScene::enableButtons));
    message->ignoreAnchorPointForPosition(false);
    message->setPosition(Point(0.5f * kFrameWidth, 0.5f * kFrameHeight));
    menu->addChild(message, 103);
    step(0.1f);
    save("bonus_message");
    message->destroySelf(nullptr);
    step(0.4f);

    menu->dailyBonusButtonCallback(nullptr);
    step(1.0f);
    save("daily_bonus_board");
}

TEST_F(ScreenPictures, CharacterSelectionAndEndScene) {
    run(CharacterSelectionScene::scene());
    step(0.5f);
    save("character_selection");
    Director::sharedDirector()->reset();

    int* status = GameManager::sharedGameManager()->sceneStatus;
    const int saved[4] = {status[0], status[1], status[2], status[3]};
    status[1] = status[2] = 0;
    run(CharacterSelectionScene::scene());
    step(0.5f);
    save("character_selection_back_next");
    for (int i = 0; i < 4; ++i) status[i] = saved[i];
    Director::sharedDirector()->reset();

    // After each part: ticks on clean cards, one more star.
    struct After {
        const char* name;
        std::array<int, 4> status;
        bool bathDone;
    };
    const After afters[] = {
        {"selection_after_arms", {0, 0, 1, 1}, false},
        {"selection_after_legs", {0, 0, 0, 1}, false},
        {"selection_after_back", {0, 0, 0, 0}, false},
        {"selection_after_bath", {0, 0, 0, 0}, true},
    };
    for (const After& a : afters) {
        for (int i = 0; i < 4; ++i) status[i] = a.status[i];
        GameManager::sharedGameManager()->bathDone = a.bathDone;
        run(CharacterSelectionScene::scene());
        step(2.0f);
        save(a.name);
        Director::sharedDirector()->reset();
    }
    for (int i = 0; i < 4; ++i) status[i] = saved[i];
    GameManager::sharedGameManager()->bathDone = false;

    run(EndScene::scene());
    step(0.6f);
    save("end_scene_confetti");
    step(0.6f);
    save("end_scene");
}

TEST_F(ScreenPictures, HudUnfoldedWithProgressBarPointerAndBonusPrompt) {
    game_test::TestScreen* s = game_test::TestScreen::create(true, true);
    run(BaseScene::sceneWithLayer(s));
    s->pauseButtonCallback(nullptr);
    s->progressPercent = 60;
    s->moveInProgressBar();
    Sprite* tool = Sprite::create("0_HUD/PauseMenu/camera-button.png");
    tool->setPosition(Point(0.6f * s->backgroundSize.width, 0.5f * s->backgroundSize.height));
    s->background->addChild(tool);
    s->showIndicatorAtNode(tool);
    step(1.1f);
    save("hud_unfolded");
    s->showPlayDailyBonusMessage(nullptr);
    step(0.5f);
    save("bonus_prompt");
}
