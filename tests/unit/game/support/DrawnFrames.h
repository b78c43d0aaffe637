// Drawing on top of a scene fixture: a real headless GL context of the
// fixture's frame size, the director drawing every frame, and the frame
// saved as a picture (to be looked at) or read back pixel by pixel.
//
//     class BannerPictures : public game_test::DrawnFrames<ScreenFixture> {};
//     TEST_F(BannerPictures, ...) { ...; saveFrame("screen-pictures", "banner"); }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Point.h"
#include "engine/director/Director.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Image.h"
#include "scenes/BaseScene.h"

namespace game_test {

template <typename Fixture>
class DrawnFrames : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        if (!gl_.create(static_cast<int>(Fixture::kFrameWidth), static_cast<int>(Fixture::kFrameHeight))) {
            GTEST_SKIP() << "no headless GL: " << gl_.lastError();
        }
        loom::Director::sharedDirector()->setDrawingEnabled(true);
    }
    void TearDown() override {
        Fixture::TearDown();
        gl_.destroy();
    }

    // Writes the frame last drawn to <build folder>/<folder>/<name>.png.
    static void saveFrame(const std::string& folder, const std::string& name) {
        const std::string dir = std::string(SILKORA_BINARY_DIR) + "/" + folder + "/";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(loom::ScreenCapture::saveFrameToPNG(dir + name + ".png")) << name;
    }

    // The colour of the frame last drawn at a window point (origin bottom left).
    static loom::Color4B framePixel(const loom::Point& p) {
        loom::Image frame;
        EXPECT_TRUE(loom::ScreenCapture::captureFrame(frame));
        const int x = static_cast<int>(p.x);
        const int y = frame.height() - 1 - static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) return loom::Color4B{0, 0, 0, 0};
        const uint8_t* px = frame.data() + (static_cast<size_t>(y) * frame.width() + x) * 4;
        return loom::Color4B{px[0], px[1], px[2], px[3]};
    }

    loom::HeadlessGLContext gl_;
};

// A play screen built the way the game's screens are: a background, and the
// HUD and the mini progress bar when asked for.
class TestScreen : public BaseScene {
public:
    static TestScreen* create(bool hud, bool progressBar) {
        auto* s = new TestScreen();
        s->hud_ = hud;
        s->progressBar_ = progressBar;
        if (!s->init()) {
            delete s;
            return nullptr;
        }
        s->autorelease();
        return s;
    }
    bool init() override {
        if (!BaseScene::init()) return false;
        setBackground("3_ArmsScene/bg.png");
        if (hud_) addHUD();
        if (progressBar_) addMiniProgressBar();
        return true;
    }

private:
    TestScreen() = default;
    bool hud_ = false;
    bool progressBar_ = false;
};

}  // namespace game_test
