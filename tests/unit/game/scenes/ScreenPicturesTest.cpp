// What only the pixels show on a drawn screen: the camera's white flash and
// its fading. (The screens' pictures to look at: tests/pictures/.)
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/DrawnFrames.h"
#include "ScreenFixture.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/Image.h"
#include "scenes/EndScene.h"

using namespace loom;
using screens_test::ScreenFixture;

namespace {

class ScreenPicturesTest : public game_test::DrawnFrames<ScreenFixture> {
protected:
    static void save(const std::string& name) { saveFrame("screen-pictures", name); }
    static Color4B pixel(const Point& p) { return framePixel(p); }
};

}  // namespace

TEST_F(ScreenPicturesTest, CameraFlashStartsWhiteAndFadesAway) {
    run(EndScene::scene());
    step(9.0f);  // the confetti rain has fallen
    // A point of the background away from buttons and confetti.
    const Point probe(0.5f * kFrameWidth, 0.9f * kFrameHeight);
    const Color4B before = pixel(probe);
    ASSERT_FALSE(before.r > 250 && before.g > 250 && before.b > 250) << "the probe is white already";

    runningLayer<EndScene>()->cameraButtonCallback(nullptr);
    step(1.0f / 60);
    const Color4B flash = pixel(probe);
    EXPECT_GE(flash.r, 245);
    EXPECT_GE(flash.g, 245);
    EXPECT_GE(flash.b, 245);
    step(0.5f);
    save("camera_flash_half");
    step(0.6f);
    const Color4B after = pixel(probe);
    EXPECT_NEAR(after.r, before.r, 3);
    EXPECT_NEAR(after.g, before.g, 3);
    EXPECT_NEAR(after.b, before.b, 3);
}
