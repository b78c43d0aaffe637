// A background scaled over the screen and two soft pictures laid on it,
// drawn with and without a StillBackdrop: the copy may only stand for them
// where the screen comes out the same, byte for byte, and it costs one
// screen. An emitter drawn between the pictures is drawn over the copy
// instead, which only holds where its particles miss the second picture.
// An opaque picture drawn over them later (OpaqueCover) leaves its part of
// the copy out, but not one drawn before it. Through a change of scene the
// copy stands in while its scene is drawn whole (a fade through a colour),
// not while it is faded itself.
#include "../director/EngineFixture.h"
#include "../render/GLTestSupport.h"

#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/OpaqueCover.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StillBackdrop.h"
#include "engine/services/Image.h"

#include <limits>

using namespace loom;

namespace {

// Large enough for a cover to pay for the pieces the copy is cut into, and
// past half a million pixels: the copy is drawn in two bands.
constexpr int kW = 640, kH = 832;
// The background's scale (screen pixels a background point).
constexpr float kScale = 16.5f;

// Every texel different, so that filtering between them shows.
Texture2D* gradient(int w, int h, bool soft) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const int a = soft ? std::max(0, 255 - 12 * (std::abs(2 * x - w) + std::abs(2 * y - h)) / 4) : 255;
            p[0] = static_cast<uint8_t>((x * 37 + y * 11) % 256 * a / 255);
            p[1] = static_cast<uint8_t>((x * 5 + y * 29) % 256 * a / 255);
            p[2] = static_cast<uint8_t>((x * y) % 256 * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    Texture2D* t = Texture2D::createWithPixels(px.data(), w, h);
    if (t && !soft) t->setKnownOpaque(true);
    return t;
}

// A picture known opaque from its pixels, as a file's is: a soft rim one
// pixel wide around an opaque middle.
Texture2D* rimmedPicture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            p[0] = static_cast<uint8_t>(x * 23 % 256);
            p[1] = static_cast<uint8_t>(y * 41 % 256);
            p[2] = 90;
            p[3] = rim ? 128 : 255;
        }
    Image image;
    if (!image.initWithRawRGBA(px.data(), w, h, false)) return nullptr;
    return Texture2D::createWithImage(image, "");
}

enum class Change {
    None,
    PictureMoves,
    MovesOnceWhileCopied,
    SceneFades,
    SomethingBetween,
    PictureBelow,
    SparksClearOfNext,
    SparksOverNext,
    Covered,
    CoverDrawnFirst
};

struct Case {
    const char* name;
    Change change;
    bool copyShown;
};

class StillBackdropTest : public loom::testing::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view->setFrameSize(kW, kH);
        ASSERT_TRUE(gl.create(kW, kH)) << gl.lastError();
        director->setDrawingEnabled(true);
    }
    void TearDown() override {
        director->setDrawingEnabled(false);
        EngineTest::TearDown();
        gl.destroy();
    }

    // The scene: a 40 x 64 background scaled past the screen's edges, and a
    // soft picture turned on it.
    // (`shift` moves the picture that many points to the right.)
    Layer* scene(bool withCopy, float shift = 0) {
        Layer* layer = Layer::create();
        background = Sprite::createWithTexture(gradient(40, 64, false));
        background->setScale(kScale);
        background->setPosition(Point(0.5f * kW + 0.3f, 0.5f * kH - 0.2f));
        layer->addChild(background);
        picture = Sprite::createWithTexture(gradient(20, 24, true));
        picture->setPosition(Point(17.3f + shift, 30.1f));
        picture->setRotation(11);
        picture->setScale(1.3f);
        background->addChild(picture, 0);
        // Idle until a case starts it; then sparks that stay as they are
        // born, the same in both runs whatever frame the scene starts in.
        sparks = ParticleSystem::createWithTotalParticles(6);
        sparks->setTexture(gradient(6, 6, true));
        sparks->setEmissionRate(1000);
        sparks->setLife(100);
        sparks->setEndColor(Color4F{1, 1, 1, 1});
        sparks->setPosVar(Point(3, 3));
        sparks->setStartSize(5);
        sparks->setRandomSeed(7);
        sparks->stopSystem();
        background->addChild(sparks, 0);
        second = Sprite::createWithTexture(gradient(8, 10, true));
        second->setPosition(Point(30.2f, 47.6f));
        background->addChild(second, 0);
        between = LayerColor::create(Color4B{0, 60, 0, 60}, 10, 10);
        between->setVisible(false);
        background->addChild(between, 1);
        Sprite* after = Sprite::createWithTexture(gradient(8, 8, true));
        after->setPosition(Point(20, 30));
        background->addChild(after, 2);  // drawn after them
        // Over the first picture and the sparks, drawn after them.
        cover = Sprite::createWithTexture(rimmedPicture(30, 24));
        cover->setPosition(Point(20.4f, 45.7f));
        cover->setScale(1.2f);
        cover->setVisible(false);
        background->addChild(cover, 3);
        OpaqueCover::shared().keep(cover);
        still = nullptr;
        if (withCopy) {
            still = StillBackdrop::create({picture, second});
            background->addChild(still, std::numeric_limits<int>::min());
        }
        return layer;
    }

    void change(Change c, int frame) {
        if (c == Change::PictureMoves) picture->setPositionX(17.3f + 0.37f * frame);
        // Between the copy's two bands: the copy starts over.
        if (c == Change::MovesOnceWhileCopied && frame == 2) picture->setPositionX(18.1f);
        if (c == Change::SceneFades) Node::setDrawOpacityScale(0.6f);
        if (c == Change::SomethingBetween) {
            // Drawn after the copy, before the background.
            between->setVisible(true);
            background->reorderChild(between, -1);
        }
        if (c == Change::PictureBelow) background->reorderChild(picture, -1);  // hidden by the background
        if ((c == Change::SparksClearOfNext || c == Change::SparksOverNext) && frame == 0) {
            // Over the first picture, or over the second one.
            sparks->setPosition(c == Change::SparksClearOfNext ? Point(16, 29) : Point(29, 47));
            sparks->resetSystem();
            sparks->update(kFrame);  // all six at once
        }
        if (c == Change::CoverDrawnFirst && frame == 0) {
            // Before the background, which hides it.
            cover->retain();
            cover->removeFromParent();
            background->getParent()->addChild(cover, -1);
            cover->release();
        }
        if (c == Change::Covered || c == Change::CoverDrawnFirst) {
            cover->setVisible(true);
            // Sparks under it, which it hides.
            sparks->setPosition(Point(18, 44));
            if (frame == 0) {
                sparks->resetSystem();
                sparks->update(kFrame);
            }
            cover->setPositionY(45.7f + 0.43f * frame);  // it may move
        }
    }

    HeadlessGLContext gl;
    Sprite* background = nullptr;
    Sprite* picture = nullptr;
    LayerColor* between = nullptr;
    ParticleSystem* sparks = nullptr;
    Sprite* cover = nullptr;
    Sprite* second = nullptr;
    StillBackdrop* still = nullptr;
};

}  // namespace

TEST_P(StillBackdropTest, StandsInOnlyWhereTheScreenIsTheSame) {
    const Case& c = GetParam();
    std::vector<std::vector<uint8_t>> drawn[2];
    bool shown = false;
    double shaded[2] = {0, 0};
    for (int withCopy = 0; withCopy < 2; ++withCopy) {
        if (withCopy == 0) {
            director->runWithScene(scene(false));
        } else {
            director->replaceScene(scene(true));
        }
        for (int frame = 0; frame < 6; ++frame) {
            change(c.change, frame);
            frames(1);
            Node::setDrawOpacityScale(1);
            drawn[withCopy].push_back(loom::testing::screenBytes());
            shaded[withCopy] = Renderer::shared().shadedPixelsLastFrame();
        }
        if (still) shown = still->showedCopy();
    }
    for (size_t frame = 0; frame < drawn[0].size(); ++frame)
        EXPECT_TRUE(drawn[0][frame] == drawn[1][frame]) << c.name << ": frame " << frame << " differs";
    EXPECT_EQ(shown, c.copyShown) << c.name;
    if (c.change == Change::SparksClearOfNext || c.change == Change::SparksOverNext || c.change == Change::Covered) {
        EXPECT_GT(sparks->getParticleCount(), 0) << c.name;
    }
    // Under the cover (30 x 24 texels at 1.2 x kScale pixels each, most of
    // them opaque) the copy is not drawn.
    const double coverArea = 30 * 24 * 1.2 * 1.2 * kScale * kScale;
    if (c.change == Change::Covered) {
        EXPECT_LT(shaded[1], kW * kH + 0.5 * coverArea) << c.name;
    }
    if (c.change == Change::CoverDrawnFirst) {
        EXPECT_GE(shaded[1], kW * kH) << c.name;
    }
    if (c.copyShown) {
        // The copy's screen and the small picture after it; not the
        // background and the soft picture over it.
        EXPECT_GE(shaded[1], kW * kH) << c.name;
        EXPECT_LT(shaded[1], shaded[0] - 0.5 * 20 * 24 * 1.3 * 1.3 * kScale * kScale) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StillBackdropTest,
                         ::testing::Values(Case{"Still", Change::None, true},
                                           Case{"PictureMoves", Change::PictureMoves, false},
                                           Case{"MovesOnceWhileCopied", Change::MovesOnceWhileCopied, true},
                                           Case{"SceneFades", Change::SceneFades, false},
                                           Case{"SomethingBetween", Change::SomethingBetween, false},
                                           Case{"PictureBelow", Change::PictureBelow, false},
                                           Case{"SparksClearOfNext", Change::SparksClearOfNext, true},
                                           Case{"SparksOverNext", Change::SparksOverNext, false},
                                           Case{"Covered", Change::Covered, true},
                                           Case{"CoverDrawnFirst", Change::CoverDrawnFirst, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A backdrop that goes leaves its copy's texture to the next one, which
// draws every pixel of it anew (what the last scene left must not show),
// also after the context's textures are reloaded; the home screen lets go
// of it.
TEST_F(StillBackdropTest, TheNextSceneTakesTheCopysTexture) {
    const float shift = 12.0f;  // the next scene's picture lies elsewhere
    const size_t screenBytes = static_cast<size_t>(kW) * kH * 4;
    director->runWithScene(scene(false, shift));
    frames(3);
    const std::vector<uint8_t> expected = loom::testing::screenBytes();

    director->replaceScene(scene(true));
    frames(3);
    ASSERT_TRUE(still->showedCopy());
    const size_t withCopy = Texture2D::residentBytes();

    director->replaceScene(scene(true, shift));
    frames(1);  // the first scene has gone; its copy waits for this one
    EXPECT_FALSE(still->showedCopy());
    EXPECT_EQ(Texture2D::residentBytes(), withCopy);
    frames(2);
    EXPECT_TRUE(still->showedCopy());
    EXPECT_EQ(Texture2D::residentBytes(), withCopy) << "a second texture of the screen's size";
    EXPECT_TRUE(loom::testing::screenBytes() == expected);

    TextureCache::shared().reloadAllTextures();
    frames(2);
    EXPECT_TRUE(still->showedCopy());
    EXPECT_TRUE(loom::testing::screenBytes() == expected) << "after the reload";

    StillBackdrop::keepCopyBetweenScenes(false);
    director->replaceScene(scene(false, shift));
    frames(2);
    EXPECT_EQ(Texture2D::residentBytes(), withCopy - screenBytes);
    EXPECT_TRUE(loom::testing::screenBytes() == expected);
}

// A backdrop that goes while another holds a copy (the next scene's, made
// before the last one was let go) keeps none: never a screen of texture
// more than the copies in use.
TEST_F(StillBackdropTest, KeepsNoCopyWhileAnotherHoldsOne) {
    const size_t screenBytes = static_cast<size_t>(kW) * kH * 4;
    Layer* layer = scene(true);
    StillBackdrop* first = still;
    Sprite* firstBackground = background;
    // A second background with its own copy, drawn over the first.
    Layer* over = scene(true, 12.0f);
    layer->addChild(over);
    director->runWithScene(layer);
    frames(3);
    ASSERT_TRUE(first->showedCopy());
    ASSERT_TRUE(still->showedCopy());
    const size_t withCopies = Texture2D::residentBytes();

    const std::vector<uint8_t> before = loom::testing::screenBytes();
    firstBackground->removeFromParent();  // its pictures and its copy go with it
    frames(1);
    EXPECT_TRUE(loom::testing::screenBytes() == before);
    // Its pictures are a few kilobytes; its copy a screen.
    EXPECT_GE(withCopies - Texture2D::residentBytes(), screenBytes);
}

// A fade through a colour draws the outgoing scene whole under a colour
// layer that thickens, then the incoming one: the outgoing scene's copy
// stands in for its half, with the same pixels. A cross fade draws the
// outgoing scene whole and the incoming one faded over it: the outgoing
// copy stands in, an incoming one may not.
TEST_F(StillBackdropTest, StandsInThroughAChangeOfSceneWhileDrawnWhole) {
    struct Change {
        const char* name;
        bool crossFade;
        bool incomingCopy;  // the incoming scene has a backdrop too
    };
    const Change changes[] = {{"Fade", false, false}, {"FadeToABackdrop", false, true}, {"CrossFade", true, true}};
    constexpr int kFrames = 8;  // the change's frames; the outgoing scene is drawn whole in its first half
    for (const Change& c : changes) {
        std::vector<std::vector<uint8_t>> drawn[2];
        std::vector<bool> outShown, inShown, firstHalf;
        std::vector<double> shaded[2];
        for (int withCopy = 0; withCopy < 2; ++withCopy) {
            Layer* outgoing = scene(withCopy == 1);
            if (withCopy == 0) {
                director->runWithScene(outgoing);
            } else {
                director->replaceScene(outgoing);
            }
            frames(3);  // the copy is made (two bands) and shown
            StillBackdrop* out = still;
            ASSERT_EQ(out != nullptr, withCopy == 1);
            if (out) {
                ASSERT_TRUE(out->showedCopy()) << c.name;
            }
            Layer* incoming = scene(withCopy == 1 && c.incomingCopy, 12.0f);
            StillBackdrop* in = still;
            const float duration = kFrames * kFrame;
            TransitionScene* change = nullptr;
            if (c.crossFade) {
                change = TransitionCrossFade::create(duration, incoming);
            } else {
                change = TransitionFade::create(duration, incoming, Color3B{255, 255, 255});
            }
            director->replaceScene(change);
            for (int frame = 0; frame < kFrames - 1; ++frame) {
                frames(1);
                ASSERT_TRUE(director->runningScene() != incoming) << c.name << ": the change ended early";
                drawn[withCopy].push_back(loom::testing::screenBytes());
                shaded[withCopy].push_back(Renderer::shared().shadedPixelsLastFrame());
                if (withCopy == 1) {
                    firstHalf.push_back(change->progress() < 0.5f);
                    outShown.push_back(out->showedCopy());
                    inShown.push_back(in && in->showedCopy());
                }
            }
        }
        for (size_t frame = 0; frame < drawn[0].size(); ++frame) {
            EXPECT_TRUE(drawn[0][frame] == drawn[1][frame]) << c.name << ": frame " << frame << " differs";
            // Drawn whole: the fade's first half, all of a cross fade.
            const bool outgoingDrawn = c.crossFade || firstHalf[frame];
            EXPECT_EQ(outShown[frame], outgoingDrawn) << c.name << ": frame " << frame;
            if (outgoingDrawn) {
                EXPECT_LT(shaded[1][frame], shaded[0][frame]) << c.name << ": frame " << frame;
            }
            // No copy is made while the change runs, and a faded scene shows none.
            EXPECT_FALSE(inShown[frame]) << c.name << ": frame " << frame;
        }
    }
}
