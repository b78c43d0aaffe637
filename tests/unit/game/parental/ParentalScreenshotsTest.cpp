// The gate and the privacy panel drawn over the main menu on the headless GL
// backend, saved under parental-shots/ in the build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../scenes/ScreenFixture.h"
#include "../support/DrawnFrames.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/MenuItem.h"
#include "parental/VorloParentalGateX.h"
#include "parental/VorloPrivacyPolicyX.h"
#include "scenes/MainMenuScene.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

class ParentalScreenshots : public game_test::DrawnFrames<ScreenFixture> {
protected:
    void TearDown() override {
        VorloParentalGateX::setRandomSource(nullptr);
        DrawnFrames::TearDown();
    }

    MainMenuScene* startMenu() {
        run(MainMenuScene::scene());
        return runningLayer<MainMenuScene>();
    }

    void save(const std::string& name) {
        step(1.0f / 60);
        saveFrame("parental-shots", name);
    }
};

TEST_F(ParentalScreenshots, GateOverTheMainMenu) {
    uint32_t draws[] = {0, 33, 14};  // 34 + 15
    int next = 0;
    VorloParentalGateX::setRandomSource([&] { return draws[next++ % 3]; });
    MainMenuScene* menu = startMenu();
    ASSERT_NE(menu, nullptr);
    auto* gate = VorloParentalGateX::create(nullptr, nullptr, nullptr);
    menu->addChild(gate, 100);
    step(0.4f);
    save("gate-dropping");
    step(1.3f);
    save("gate");
    for (int digit : {4, 9}) gate->numericBtnCallback(gate->keypadButtons[digit]);
    gate->keypadButtons[5]->selected();
    save("gate-typed");
    gate->keypadButtons[5]->unselected();
    gate->doneBtnCallback(nullptr);
    step(0.25f);  // in the shown half of the first blink
    save("gate-verdict");
    step(1.2f);
    save("gate-rising");
}

TEST_F(ParentalScreenshots, PrivacyPanelOverTheMainMenu) {
    MainMenuScene* menu = startMenu();
    ASSERT_NE(menu, nullptr);
    auto* panel = VorloPrivacyPolicyX::create(menu, nullptr);
    menu->addChild(panel, 80);
    step(0.5f);
    save("privacy-dropping");
    step(2.6f);
    save("privacy");
    panel->okayBtnCallback(nullptr);
    step(0.4f);
    save("privacy-rising");
}

}  // namespace
