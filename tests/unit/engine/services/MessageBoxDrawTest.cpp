// The drawn message box as the renderer shows it: the scene dimmed, the
// panel and its button above it, and the scene back once the box is closed.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"

namespace {

using namespace loom;

// Counts y upwards from the last row of the capture: with h = 1024, y = 10 reads row 1013. Each
// call captures the frame anew, and the point must lie inside it.
Color4B pixel(int x, int y) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ScreenCapture::readFramePixels(px, w, h);
    const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Compares each colour channel on its own, leaving room for rounding in the blend; alpha is
// ignored.
bool near(Color4B a, Color4B b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// The point (10, 10) is read before, during and after the box: green 200, then 200 * 115 / 255 =
// 90 under the dimming, then 200 again.
TEST(MessageBoxDraw, TheBoxDimsTheSceneAndShowsItsPanelUntilClosed) {
    HeadlessGLContext gl;
    ASSERT_TRUE(gl.create(768, 1024)) << gl.lastError();
    Texture2D::setContentScaleFactor(1.0f);
    FileUtils::shared().setResourceRoot(SILKORA_SOURCE_DIR);
    Director* d = Director::sharedDirector();
    d->reset();
    GLView* view = GLView::sharedOpenGLView();
    view->setFrameSize(768, 1024);
    d->setOpenGLView(view);
    d->setContentScaleFactor(1);
    // The director is shared, and tests that only need its loop switch drawing off.
    d->setDrawingEnabled(true);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B{0, 200, 0, 255}));
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);
    EXPECT_TRUE(near(pixel(10, 10), Color4B{0, 200, 0, 255}));

    // With a host presenter set, no box would be drawn.
    MessageBox::setPresenter(nullptr);
    MessageBox::show("Network not Reacheable!", "Try More Apps Later");
    d->mainLoop(1.0f / 60);
    const std::string shot = std::string(SILKORA_BINARY_DIR) + "/services-message-box.png";
    ScreenCapture::saveFrameToPNG(shot);
    // Black at 140/255 over the green.
    EXPECT_TRUE(near(pixel(10, 10), Color4B{0, 90, 0, 255}));
    EXPECT_TRUE(near(pixel(100, 600), Color4B{255, 255, 255, 255})) << "panel, left of the text";
    // The button's face at its left edge, clear of its label.
    EXPECT_TRUE(near(pixel(384 - 85, 512 - 174 + 59), Color4B{70, 130, 220, 255}));
    // The scan runs along y = 338 + 191 = 529. It must stay inside the panel, because the dimmed
    // scene (0, 90, 0) would pass as ink too.
    int dark = 0;  // the title's and message's ink
    for (int x = 120; x < 650; ++x) {
        const Color4B c = pixel(x, 512 - 174 + static_cast<int>(348 * 0.55f));
        if (c.r < 150 && c.g < 150 && c.b < 150) ++dark;
    }
    EXPECT_GT(dark, 20) << "the message is drawn";

    MessageBox::closeTop();
    // The pixels come from the last frame drawn, so the closed box disappears from them only after
    // another pass.
    d->mainLoop(1.0f / 60);
    EXPECT_TRUE(near(pixel(10, 10), Color4B{0, 200, 0, 255}));
    EXPECT_TRUE(near(pixel(100, 600), Color4B{0, 200, 0, 255}));

    // The GL context goes last, so that whatever the reset and the drain release can still use it.
    d->reset();
    AutoreleasePool::current().drain();
    FileUtils::shared().setResourceRoot("");
    gl.destroy();
}

}  // namespace
