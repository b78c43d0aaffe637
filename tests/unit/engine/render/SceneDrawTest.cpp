// Pixel checks of what the core's drawing nodes submit, as the renderer
// draws it: sprite transforms, anchors and flips, the progress bar, and a
// screenshot of a small scene written to PNG and read back.
#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Image.h"

using namespace loom;
using namespace loom::testing;

namespace {

// 8 x 4 picture: left half red, right half blue; top row green.
Texture2D* markedTexture() {
    const int w = 8, h = 4;
    std::vector<uint8_t> px(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(y * w + x) * 4];
            Color4B c = y == 0 ? Color4B{0, 255, 0, 255} : x < w / 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    Texture2D* t = Texture2D::createWithPixels(px.data(), w, h);
    t->setAliasTexParameters();
    return t;
}

class SceneDrawTest : public GLTest {
protected:
    int frameWidth() const override { return 128; }
    int frameHeight() const override { return 128; }
};

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

TEST_F(SceneDrawTest, SpriteTransformsAndAnchors) {
    struct Probe { int x, y; Color4B c; };
    struct Case {
        const char* name;
        Point position, anchor;
        float scaleX, scaleY, rotation;
        bool flipX, flipY;
        std::vector<Probe> probes;
    } cases[] = {
        // Scale 4: a 32 x 16 picture.
        {"anchor bottom left", {10, 10}, {0, 0}, 4, 4, 0, false, false,
         {{12, 12, kRed}, {40, 12, kBlue}, {12, 24, kGreen}, {43, 12, kBlack}, {8, 12, kBlack}}},
        {"anchor centre", {64, 64}, {0.5f, 0.5f}, 4, 4, 0, false, false,
         {{50, 58, kRed}, {78, 58, kBlue}, {50, 70, kGreen}, {46, 58, kBlack}}},
        {"anchor top right", {64, 64}, {1, 1}, 4, 4, 0, false, false,
         {{34, 50, kRed}, {62, 50, kBlue}, {62, 62, kGreen}, {66, 50, kBlack}}},
        {"flip x", {10, 10}, {0, 0}, 4, 4, 0, true, false, {{12, 12, kBlue}, {40, 12, kRed}}},
        {"flip y", {10, 10}, {0, 0}, 4, 4, 0, false, true, {{12, 12, kGreen}, {12, 24, kRed}}},
        {"uneven scale", {10, 10}, {0, 0}, 2, 8, 0, false, false, {{12, 12, kRed}, {22, 12, kBlue}, {12, 40, kGreen}, {28, 12, kBlack}}},
        // Clockwise 90 degrees about the centre: the top row turns to the right side, the left half to the top.
        {"rotation 90", {64, 64}, {0.5f, 0.5f}, 4, 4, 90, false, false,
         {{70, 60, kGreen}, {60, 76, kRed}, {60, 52, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::createWithTexture(markedTexture());
        s->setPosition(c.position);
        s->setAnchorPoint(c.anchor);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        drawNodeFrame(s);
        for (const Probe& p : c.probes) EXPECT_TRUE(near(screenPixel(p.x, p.y), p.c)) << "at " << p.x << "," << p.y;
    }
}

TEST_F(SceneDrawTest, ProgressBarAtThirtyPercentShowsItsLeftThirty) {
    Sprite* bar = Sprite::createWithTexture(solidTexture({255, 255, 0, 255}, 100, 10));
    ProgressTimer* timer = ProgressTimer::create(bar);
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimerType::Bar);
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(1, 0));
    timer->setPercentage(30);
    timer->setAnchorPoint(Point(0, 0));
    timer->setPosition(Point(10, 50));
    drawNodeFrame(timer);
    EXPECT_TRUE(near(screenPixel(11, 55), {255, 255, 0, 255}));
    EXPECT_TRUE(near(screenPixel(38, 55), {255, 255, 0, 255}));
    EXPECT_TRUE(near(screenPixel(42, 55), kBlack));
    EXPECT_TRUE(near(screenPixel(100, 55), kBlack));
}

TEST_F(SceneDrawTest, ScreenshotOfAFewSpritesReadsBack) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({40, 60, 90, 255}, 128, 128));
    struct { Color4B c; Point at; } sprites[] = {
        {{255, 0, 0, 255}, {32, 32}}, {{0, 255, 0, 255}, {96, 32}}, {{255, 255, 255, 255}, {64, 96}}};
    for (auto& s : sprites) {
        Sprite* sp = Sprite::createWithTexture(solidTexture(s.c, 24, 24));
        sp->setPosition(s.at);
        scene->addChild(sp);
    }
    Sprite* half = Sprite::createWithTexture(solidTexture({255, 255, 255, 255}, 24, 24));
    half->setOpacity(128);
    half->setPosition(Point(96, 96));
    scene->addChild(half);
    drawNodeFrame(scene);

    const std::string path = tempPath("screenshot.png");
    std::remove(path.c_str());
    ASSERT_TRUE(ScreenCapture::saveFrameToPNG(path));
    Image shot;
    ASSERT_TRUE(shot.initWithFile(path)) << shot.lastError();
    ASSERT_EQ(shot.width(), 128);
    ASSERT_EQ(shot.height(), 128);
    // Rows of the file run top to bottom; scene y runs bottom to top.
    auto at = [&](int x, int sceneY) {
        const uint8_t* p = shot.data() + ((127 - sceneY) * 128 + x) * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(32, 32), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(96, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(64, 96), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(96, 96), {148, 158, 173, 255}));  // half white over the layer
    EXPECT_TRUE(near(at(5, 120), {40, 60, 90, 255}));
}

}  // namespace
