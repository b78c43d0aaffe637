// A background scaled over the screen, a turned soft picture and a label on
// it, and a panel with soft corners above them, drawn with and without the
// panel kept as an OpaqueCover: the screen must come out the same, byte for
// byte, and what the panel hides is shaded only where it may be left out.
#include "../director/EngineFixture.h"
#include "../render/GLTestSupport.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/OpaqueCover.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

using namespace loom;

namespace {

constexpr int kW = 400, kH = 640;

// Every texel different, so that filtering between them shows; `corner`
// texels at the corners fade out (a panel's rounded corners).
Texture2D* gradient(int w, int h, int corner, bool soft) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const int dx = std::max(0, corner - std::min(x, w - 1 - x)), dy = std::max(0, corner - std::min(y, h - 1 - y));
            int a = std::max(0, 255 - 60 * (dx + dy));
            if (soft) a = std::max(0, 255 - 12 * (std::abs(2 * x - w) + std::abs(2 * y - h)) / 4);
            p[0] = static_cast<uint8_t>((x * 37 + y * 11) % 256 * a / 255);
            p[1] = static_cast<uint8_t>((x * 5 + y * 29) % 256 * a / 255);
            p[2] = static_cast<uint8_t>((x * y) % 256 * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    return Texture2D::createWithPixels(px.data(), w, h);
}

enum class Change { None, PanelFaded, PanelTurned, PanelHidden, SceneFades, PanelOffScreen };

struct Case {
    const char* name;
    Change change;
    bool hides;  // whether anything under the panel is left out
};

class OpaqueCoverTest : public loom::testing::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view->setFrameSize(kW, kH);
        ASSERT_TRUE(gl.create(kW, kH)) << gl.lastError();
        director->setDrawingEnabled(true);
        // Each run's pictures from their own textures: a turned picture
        // sampled from another place in an atlas page can differ in a bit.
        Renderer::shared().setSpriteAtlasEnabled(false);
    }
    void TearDown() override {
        Renderer::shared().setSpriteAtlasEnabled(true);
        director->setDrawingEnabled(false);
        EngineTest::TearDown();
        gl.destroy();
    }

    Layer* scene(bool kept) {
        Layer* layer = Layer::create();
        Sprite* background = Sprite::createWithTexture(gradient(50, 80, 0, false));
        background->setScale(8.6f);
        background->setPosition(Point(0.5f * kW + 0.3f, 0.5f * kH - 0.2f));
        layer->addChild(background);
        Sprite* picture = Sprite::createWithTexture(gradient(20, 24, 0, true));
        picture->setPosition(Point(187.3f, 290.1f));
        picture->setRotation(11);
        picture->setScale(3.3f);
        layer->addChild(picture);
        Label* label = Label::create("Ab", "Arial", 24, Size(300, 380), TextHAlignment::Left);
        label->setPosition(Point(200.4f, 330.2f));
        layer->addChild(label);
        // The panel over them, a child drawn on it and a picture after it.
        panel = Sprite::createWithTexture(gradient(60, 90, 6, false));
        panel->setScale(4.45f);
        panel->setPosition(Point(201.3f, 324.6f));
        layer->addChild(panel);
        Sprite* onPanel = Sprite::createWithTexture(gradient(16, 16, 0, true));
        onPanel->setPosition(Point(30, 45));
        panel->addChild(onPanel);
        Sprite* after = Sprite::createWithTexture(gradient(30, 30, 0, true));
        after->setPosition(Point(50, 90));
        layer->addChild(after);
        if (kept) OpaqueCover::shared().keep(panel);
        return layer;
    }

    void change(Change c) {
        if (c == Change::PanelFaded) panel->setOpacity(250);
        if (c == Change::PanelTurned) panel->setRotation(3);
        if (c == Change::PanelHidden) panel->setVisible(false);
        if (c == Change::PanelOffScreen) panel->setPosition(Point(201.3f, kH + 210));
        if (c == Change::SceneFades) Node::setDrawOpacityScale(0.6f);
    }

    HeadlessGLContext gl;
    Sprite* panel = nullptr;
};

}  // namespace

TEST_P(OpaqueCoverTest, LeavesOutOnlyWhatThePanelHides) {
    const Case& c = GetParam();
    std::vector<uint8_t> drawn[2];
    double shaded[2] = {0, 0};
    for (int kept = 0; kept < 2; ++kept) {
        if (kept == 0) {
            director->runWithScene(scene(false));
        } else {
            director->replaceScene(scene(true));
        }
        frames(2);
        change(c.change);
        frames(1);
        Node::setDrawOpacityScale(1);
        drawn[kept] = loom::testing::screenBytes();
        shaded[kept] = Renderer::shared().shadedPixelsLastFrame();
    }
    OpaqueCover::shared().forget(panel);
    EXPECT_TRUE(drawn[0] == drawn[1]) << c.name << ": the screen differs";
    if (c.hides) {
        // The background under the panel's opaque texels (its 6-texel soft
        // border off, 46 x 76 texels less a pixel's margin) is left out, and
        // nothing more.
        const double interior = 46 * 4.45 * 76 * 4.45;
        EXPECT_GT(shaded[0] - shaded[1], 0.95 * interior) << c.name;
        EXPECT_LT(shaded[0] - shaded[1], interior) << c.name;
    } else {
        EXPECT_EQ(shaded[1], shaded[0]) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpaqueCoverTest,
                         ::testing::Values(Case{"PanelUp", Change::None, true},
                                           Case{"PanelFaded", Change::PanelFaded, false},
                                           Case{"PanelTurned", Change::PanelTurned, false},
                                           Case{"PanelHidden", Change::PanelHidden, false},
                                           Case{"PanelOffScreen", Change::PanelOffScreen, false},
                                           Case{"SceneFades", Change::SceneFades, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
