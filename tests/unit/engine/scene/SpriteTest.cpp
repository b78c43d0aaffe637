#include "../director/EngineFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

using namespace loom;
using loom::testing::EngineTest;

namespace {

Texture2D* texture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    return Texture2D::createWithPixels(px.data(), w, h);
}

}  // namespace

TEST_F(EngineTest, PictureSizeInPointsIsPixelsOverTheContentScale) {
    // A 1080 x 1920 device: factor 1024 / 1920.
    view->setFrameSize(1080, 1920);
    director->setContentScaleFactor(1024.0f / 1920.0f);
    EXPECT_EQ(director->winSize(), Size(1080, 1920));
    Sprite* s = Sprite::createWithTexture(texture(768, 1024));
    EXPECT_NEAR(s->getContentSize().width, 1440, 1e-2);
    EXPECT_NEAR(s->getContentSize().height, 1920, 1e-2);
    director->setContentScaleFactor(1);
}

TEST_F(EngineTest, MissingPictureGivesAnEmptySprite) {
    Sprite* s = Sprite::create("nowhere/none.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::premultiplied());
    EXPECT_FALSE(s->setImageFile("nowhere/either.png"));
}

TEST_F(EngineTest, SpriteQuadCoversItsRectAndFlips) {
    Sprite* s = Sprite::createWithTexture(texture(200, 100), Rect(50, 0, 100, 50));
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
    Quad q = s->localQuad();
    EXPECT_FLOAT_EQ(q.bl.u, 0.25f);
    EXPECT_FLOAT_EQ(q.br.u, 0.75f);
    EXPECT_FLOAT_EQ(q.tl.v, 0.0f);  // top row of the picture
    EXPECT_FLOAT_EQ(q.bl.v, 0.5f);
    s->setFlipX(true);
    q = s->localQuad();
    EXPECT_FLOAT_EQ(q.bl.u, 0.75f);
    EXPECT_FLOAT_EQ(q.br.u, 0.25f);
}

TEST_F(EngineTest, SpriteVertexColourIsPremultiplied) {
    Sprite* s = Sprite::createWithTexture(texture(4, 4));
    s->setColor(Color3B{255, 128, 0});
    s->setOpacity(128);
    EXPECT_EQ(s->vertexColor(), (Color4B{128, 64, 0, 128}));
}

struct BarCase {
    const char* name;
    Point midpoint, rate;
    float percent;
    Rect expected;  // fractions of the picture
};

class ProgressBarTest : public EngineTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarTest, ShowsTheRightPartOfThePicture) {
    const BarCase& c = GetParam();
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture(200, 20)));
    bar->setType(ProgressTimerType::Bar);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    const Rect f = bar->visibleFraction();
    EXPECT_NEAR(f.origin.x, c.expected.origin.x, 1e-5);
    EXPECT_NEAR(f.origin.y, c.expected.origin.y, 1e-5);
    EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-5);
    EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ProgressBarTest,
    ::testing::Values(BarCase{"left_grows_right", {0, 0}, {1, 0}, 40, {0, 0, 0.4f, 1}},
                      BarCase{"right_grows_left", {1, 0}, {1, 0}, 40, {0.6f, 0, 0.4f, 1}},
                      BarCase{"from_centre", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
                      BarCase{"both_axes", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
                      BarCase{"clamped_above_100", {0, 0}, {1, 0}, 250, {0, 0, 1, 1}},
                      BarCase{"empty", {0, 0}, {1, 0}, -5, {0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ProgressBarQuadTakesTheSameShareOfTheTexture) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture(200, 20)));
    bar->setMidpoint(Point(0, 0));
    bar->setBarChangeRate(Point(1, 0));
    bar->setPercentage(25);
    const Quad q = bar->localQuad();
    EXPECT_FLOAT_EQ(q.br.position.x, 50);
    EXPECT_FLOAT_EQ(q.br.u, 0.25f);
    EXPECT_FLOAT_EQ(q.tr.position.y, 20);
}

TEST_F(EngineTest, ColourLayersAreWindowSizedUnlessGivenASize) {
    LayerColor* full = LayerColor::create(Color4B{255, 255, 255, 255});
    EXPECT_EQ(full->getContentSize(), director->winSize());
    EXPECT_EQ(full->getOpacity(), 255);
    LayerColor* box = LayerColor::create(Color4B{120, 0, 120, 0}, 300, 200);
    EXPECT_EQ(box->getContentSize(), Size(300, 200));
    EXPECT_EQ(box->getColor(), (Color3B{120, 0, 120}));
    EXPECT_EQ(box->getOpacity(), 0);
}
