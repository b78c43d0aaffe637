// What the core's composite nodes draw, read back from a headless GL frame:
// a scroll view clips its content to the view, and the director draws a
// running transition's scenes in the right order and strength.
#include "../director/EngineFixture.h"
#include "../render/GLTestSupport.h"

#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

using namespace loom;
using loom::testing::near;
using loom::testing::screenPixel;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class DrawTest : public loom::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view->setFrameSize(128, 128);
        ASSERT_TRUE(gl.create(128, 128)) << gl.lastError();
        director->setDrawingEnabled(true);
        Renderer::shared().setClearColor({0, 0, 0, 1});
    }
    void TearDown() override {
        director->setDrawingEnabled(false);
        EngineTest::TearDown();
        gl.destroy();
    }
    HeadlessGLContext gl;
};

LayerColor* solid(Color4B c, float w = 128, float h = 128) { return LayerColor::create(c, w, h); }

}  // namespace

TEST_F(DrawTest, ScrollViewShowsItsContentOnlyInsideTheView) {
    LayerColor* root = solid(kBlack);
    director->runWithScene(root);
    ScrollView* scroll = ScrollView::create(Size(40, 40));
    scroll->setPosition(Point(20, 20));
    root->addChild(scroll);
    // Content far larger than the view, red everywhere.
    scroll->getContainer()->addChild(solid(kRed, 400, 400));
    scroll->setContentSize(Size(400, 400));
    scroll->setContentOffset(Point(-100, -100));
    frames(1);
    EXPECT_TRUE(near(screenPixel(21, 21), kRed));
    EXPECT_TRUE(near(screenPixel(58, 58), kRed));
    EXPECT_TRUE(near(screenPixel(62, 40), kBlack));
    EXPECT_TRUE(near(screenPixel(40, 62), kBlack));
    EXPECT_TRUE(near(screenPixel(10, 10), kBlack));
    // Drawing after the view is no longer clipped.
    Sprite* after = Sprite::createWithTexture(loom::testing::solidTexture(kBlue, 8, 8));
    after->setPosition(Point(100, 100));
    root->addChild(after, 10);
    frames(1);
    EXPECT_TRUE(near(screenPixel(100, 100), kBlue));
}

TEST_F(DrawTest, FadeCoversTheScreenWithItsColourHalfway) {
    director->runWithScene(solid(kRed));
    director->replaceScene(TransitionFade::create(1.0f, solid(kBlue), Color3B{255, 255, 255}));
    frames(1);
    EXPECT_TRUE(near(screenPixel(64, 64), kRed));
    frames(30);  // halfway: all white
    EXPECT_TRUE(near(screenPixel(64, 64), kWhite, 2));
    frames(15);  // three quarters: the new scene half through the white
    EXPECT_TRUE(near(screenPixel(64, 64), (Color4B{128, 128, 255, 255}), 3));
    frames(15);
    EXPECT_TRUE(near(screenPixel(64, 64), kBlue));
}

TEST_F(DrawTest, CrossFadeBlendsTheNewSceneOverTheOld) {
    director->runWithScene(solid(kRed));
    director->replaceScene(TransitionCrossFade::create(1.0f, solid(kBlue)));
    frames(1);
    frames(30);
    EXPECT_TRUE(near(screenPixel(64, 64), (Color4B{128, 0, 127, 255}), 3));
    frames(30);
    EXPECT_TRUE(near(screenPixel(64, 64), kBlue));
}
