#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>

#include <functional>

using namespace loom;
using namespace loom::testing;

namespace {

constexpr BlendFunc kErase{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kMask{GL_DST_ALPHA, GL_ZERO};

struct BlendCase {
    const char* name;
    Color4B target;   // what the framebuffer holds before
    Color4B source;   // premultiplied colour drawn over it
    BlendFunc blend;
    Color4B expected;
};

class RendererBlendTest : public GLTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RendererBlendTest, ProducesTheFormula) {
    const BlendCase& c = GetParam();
    Renderer& r = Renderer::shared();
    r.beginFrame();
    r.clear(toFloat(c.target));
    Texture2D* white = solidTexture({255, 255, 255, 255});
    r.drawQuad(white, rectQuad(0, 0, 64, 64, c.source), c.blend);
    r.endFrame();
    EXPECT_TRUE(near(screenPixel(32, 32), c.expected));
    AutoreleasePool::current().drain();
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RendererBlendTest,
    ::testing::Values(
        // Erase: each pixel times one minus the tip's alpha; the tip's colour never shows.
        BlendCase{"EraseHalf", {200, 100, 50, 255}, {128, 128, 128, 128}, kErase, {100, 50, 25, 127}},
        BlendCase{"EraseOpaqueLeavesTransparent", {200, 100, 50, 255}, {255, 0, 0, 255}, kErase, {0, 0, 0, 0}},
        BlendCase{"EraseClearTipKeepsPixel", {200, 100, 50, 255}, {0, 0, 0, 0}, kErase, {200, 100, 50, 255}},
        BlendCase{"EraseTranslucentTarget", {100, 50, 0, 128}, {0, 0, 0, 64}, kErase, {75, 37, 0, 96}},
        // Mask: the image weighted by the alpha already there, the old pixel dropped.
        BlendCase{"MaskPartialAlpha", {0, 0, 0, 63}, {10, 20, 30, 255}, kMask, {2, 5, 7, 63}},
        BlendCase{"MaskOverNothingClears", {90, 90, 90, 0}, {10, 20, 30, 255}, kMask, {0, 0, 0, 0}},
        BlendCase{"MaskOverOpaqueShowsImage", {1, 2, 3, 255}, {10, 20, 30, 255}, kMask, {10, 20, 30, 255}},
        // Normal premultiplied blending.
        BlendCase{"NormalHalfOverBlue", {0, 0, 255, 255}, {64, 0, 0, 128}, BlendFunc::premultiplied(),
                  {64, 0, 127, 255}}),
    [](const ::testing::TestParamInfo<BlendCase>& i) { return std::string(i.param.name); });

class RendererTest : public GLTest {};

// The batching of several bound textures, seen without the atlas (which
// would put these small pictures in one texture).
class RendererBatchTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Renderer::shared().setSpriteAtlasEnabled(false);
    }
    void TearDown() override {
        Renderer::shared().setSpriteAtlasEnabled(true);
        GLTest::TearDown();
    }
};

TEST_F(RendererTest, WorldPointsMapToFramePixels) {
    Renderer& r = Renderer::shared();
    r.beginFrame();
    r.clear({0, 0, 0, 1});
    r.drawColorQuad(rectQuad(10, 20, 8, 4, {255, 0, 0, 255}), BlendFunc::premultiplied());
    r.endFrame();
    EXPECT_TRUE(near(screenPixel(10, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(17, 23), {255, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(18, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(10, 24), {0, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(9, 19), {0, 0, 0, 255}));
}

TEST_F(RendererTest, SmallerViewportScalesTheSameProjection) {
    Renderer& r = Renderer::shared();
    r.setViewport(0, 0, 32, 32);  // a window half the frame's size
    r.beginFrame();
    r.clear({0, 0, 0, 1});
    r.drawColorQuad(rectQuad(32, 32, 32, 32, {0, 255, 0, 255}), BlendFunc::premultiplied());
    r.endFrame();
    EXPECT_TRUE(near(screenPixel(20, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(near(screenPixel(12, 12), {0, 0, 0, 255}));
    r.setViewport(0, 0, 64, 64);
}

// Draws of interleaved textures: those that touch nothing drawn after the
// part of their texture join it (fewer draw calls), those that overlap keep
// painter's order; every pixel shows what was drawn last there.
TEST_F(RendererBatchTest, GroupsByTextureWhereTheOrderAllowsIt) {
    Renderer& r = Renderer::shared();
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, grey{60, 60, 60, 255};
    Texture2D* a = solidTexture(red);
    Texture2D* b = solidTexture(blue);
    struct Draw {
        int what;  // 0 = a, 1 = b, 2 = a grey colour quad, 3 = a with the erase pair
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        int drawCalls;
        std::vector<std::pair<int, Color4B>> pixels;  // x (y = 2) and what shows there
    } cases[] = {
        {"apart, interleaved", {{0, 0, 0}, {1, 8, 0}, {0, 16, 0}, {1, 24, 0}}, 2,
         {{2, red}, {10, blue}, {18, red}, {26, blue}}},
        {"on top of each other", {{0, 0, 0}, {1, 2, 0}, {0, 4, 0}}, 3, {{1, red}, {3, blue}, {7, red}}},
        {"one overlap in a row of them", {{0, 0, 0}, {1, 8, 0}, {0, 10, 0}, {1, 24, 0}}, 3,
         {{2, red}, {9, blue}, {12, red}, {26, blue}}},
        {"colour quads between", {{0, 0, 0}, {2, 8, 0}, {0, 16, 0}, {2, 24, 0}}, 2,
         {{2, red}, {10, grey}, {18, red}, {26, grey}}},
        {"a blend change apart", {{0, 0, 0}, {3, 8, 0}, {0, 16, 0}}, 2, {{2, red}, {10, {0, 0, 0, 0}}, {18, red}}},
    };
    for (const Case& c : cases) {
        r.beginFrame();
        r.clear({0, 0, 0, 0});
        for (const Draw& d : c.draws) {
            const Quad q = rectQuad(d.x, d.y, 6, 6, d.what == 2 ? grey : Color4B{255, 255, 255, 255});
            if (d.what == 0) r.drawQuad(a, q, BlendFunc::premultiplied());
            if (d.what == 1) r.drawQuad(b, q, BlendFunc::premultiplied());
            if (d.what == 2) r.drawColorQuad(q, BlendFunc::premultiplied());
            if (d.what == 3) r.drawQuad(a, q, kErase);
        }
        r.endFrame();
        EXPECT_EQ(r.drawCallsLastFrame(), c.drawCalls) << c.name;
        for (const auto& [x, colour] : c.pixels) EXPECT_TRUE(near(screenPixel(x, 2), colour)) << c.name << " at " << x;
    }
    AutoreleasePool::current().drain();
}

// The pixels a frame shades: each quad's area inside its target and scissor.
TEST_F(RendererTest, CountsTheShadedPixels) {
    Renderer& r = Renderer::shared();
    Texture2D* t = solidTexture({255, 0, 0, 255});
    const double screen = 64.0 * 64.0;
    struct Case {
        const char* name;
        std::function<void()> draw;
        double pixels;
    } cases[] = {
        {"one quad inside", [&] { r.drawQuad(t, rectQuad(4, 4, 10, 20), BlendFunc::premultiplied()); }, 200},
        {"half outside the frame", [&] { r.drawColorQuad(rectQuad(54, 0, 20, 10), BlendFunc::premultiplied()); }, 100},
        {"two over each other", [&] {
             r.drawQuad(t, rectQuad(0, 0, 64, 64), BlendFunc::premultiplied());
             r.drawQuad(t, rectQuad(0, 0, 64, 64), BlendFunc::premultiplied());
         }, 2 * screen},
        {"clipped by a scissor", [&] {
             r.pushScissor(Rect(0, 0, 8, 8));
             r.drawQuad(t, rectQuad(4, 4, 10, 10), BlendFunc::premultiplied());
             r.popScissor();
         }, 16},
    };
    for (const Case& c : cases) {
        r.beginFrame();
        c.draw();
        r.endFrame();
        EXPECT_NEAR(r.shadedPixelsLastFrame(), c.pixels, 0.01) << c.name;
        EXPECT_NEAR(r.overdrawLastFrame(), c.pixels / screen, 1e-4) << c.name;
    }
    AutoreleasePool::current().drain();
}

// A picture laid texel for texel on whole pixels is sampled nearest, which
// must show what linear filtering shows; drawn shifted by a fraction of a
// pixel or scaled, it must still be filtered. Each case is drawn in a frame
// of its own (the texture changes sampling from one to the next), then all
// of them in one batch.
TEST_F(RendererBatchTest, SamplesNearestOnlyWhereTexelsFallOnPixels) {
    Renderer& r = Renderer::shared();
    // 8 x 8 texels: red rises by column, green by row (from the top).
    std::vector<uint8_t> px;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            px.insert(px.end(), {static_cast<uint8_t>(10 + 30 * col), static_cast<uint8_t>(10 + 30 * row), 0, 255});
    Texture2D* t = Texture2D::createWithPixels(px.data(), 8, 8);
    struct Case {
        const char* name;
        Quad quad;
        int x, y;  // the pixel looked at
        Color4B expected;
    };
    Quad flipped = rectQuad(0, 32, 8, 8, {255, 255, 255, 255});
    std::swap(flipped.bl.v, flipped.tl.v);
    std::swap(flipped.br.v, flipped.tr.v);
    const Case cases[] = {
        {"one to one on whole pixels", rectQuad(0, 0, 8, 8, {255, 255, 255, 255}), 3, 4, {100, 100, 0, 255}},
        // The pixel's centre falls between columns 2 and 3.
        {"half a pixel to the right", rectQuad(16.5f, 0, 8, 8, {255, 255, 255, 255}), 19, 4, {85, 100, 0, 255}},
        // A quarter of the way from the centre of texel 3 back to texel 2, both ways.
        {"twice as large", rectQuad(32, 0, 16, 16, {255, 255, 255, 255}), 38, 9, {92, 92, 0, 255}},
        {"flipped, one to one", flipped, 3, 36, {100, 130, 0, 255}},
        {"one to one after the filtered ones", rectQuad(16, 32, 8, 8, {255, 255, 255, 255}), 19, 36, {100, 100, 0, 255}},
    };
    for (const Case& c : cases) {
        r.beginFrame();
        r.clear({0, 0, 0, 1});
        r.drawQuad(t, c.quad, BlendFunc::premultiplied());
        r.endFrame();
        EXPECT_TRUE(near(screenPixel(c.x, c.y), c.expected)) << c.name << ", alone";
    }
    r.beginFrame();
    r.clear({0, 0, 0, 1});
    for (const Case& c : cases) r.drawQuad(t, c.quad, BlendFunc::premultiplied());
    r.endFrame();
    EXPECT_EQ(r.drawCallsLastFrame(), 1);
    for (const Case& c : cases) EXPECT_TRUE(near(screenPixel(c.x, c.y), c.expected)) << c.name << ", together";
    AutoreleasePool::current().drain();
}

// The screen's clear is left out only under an opaque quad over the whole
// frame. The cases run as frames one after another, so a frame that keeps
// what the one before drew (a clear wrongly left out) shows.
TEST_F(RendererTest, TheScreenIsClearedUnlessAnOpaqueQuadCoversIt) {
    Renderer& r = Renderer::shared();
    const Color4B blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    r.setClearColor({0, 0, 1, 1});
    struct Case {
        const char* name;
        std::function<void()> draw;
        int x, y;  // the pixel looked at
        Color4B expected;
    };
    const Case cases[] = {
        {"an opaque quad over the frame", [&] { r.drawColorQuad(rectQuad(0, 0, 64, 64, red), BlendFunc::disabled()); },
         40, 40, red},
        {"nothing drawn", [] {}, 40, 40, blue},
        {"an opaque quad over the frame again", [&] { r.drawColorQuad(rectQuad(0, 0, 64, 64, red), BlendFunc::disabled()); },
         40, 40, red},
        {"a small opaque quad", [&] { r.drawColorQuad(rectQuad(0, 0, 16, 16, red), BlendFunc::disabled()); }, 40, 40,
         blue},
        {"a translucent quad over the frame",
         [&] { r.drawColorQuad(rectQuad(0, 0, 64, 64, {64, 0, 0, 128}), BlendFunc::premultiplied()); }, 40, 40,
         {64, 0, 127, 255}},
        {"an opaque quad over the frame, clipped to its left half",
         [&] {
             r.pushScissor(Rect(0, 0, 32, 64));
             r.drawColorQuad(rectQuad(0, 0, 64, 64, red), BlendFunc::disabled());
             r.popScissor();
         },
         48, 32, blue},
    };
    for (const Case& c : cases) {
        r.beginFrame();
        c.draw();
        r.endFrame();
        EXPECT_TRUE(near(screenPixel(c.x, c.y), c.expected)) << c.name;
    }
    r.setClearColor({0, 0, 0, 1});
}

TEST_F(RendererTest, ScissorClipsAndNests) {
    Renderer& r = Renderer::shared();
    r.beginFrame();
    r.clear({0, 0, 0, 1});
    r.pushScissor(Rect(0, 0, 32, 64));
    r.pushScissor(Rect(16, 0, 32, 64));  // intersects to x 16..32
    r.drawColorQuad(rectQuad(0, 0, 64, 64, {255, 255, 255, 255}), BlendFunc::premultiplied());
    r.popScissor();
    r.drawColorQuad(rectQuad(0, 40, 64, 8, {255, 0, 0, 255}), BlendFunc::premultiplied());
    r.popScissor();
    r.drawColorQuad(rectQuad(0, 56, 64, 8, {0, 0, 255, 255}), BlendFunc::premultiplied());
    r.endFrame();
    EXPECT_TRUE(near(screenPixel(20, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(near(screenPixel(8, 10), {0, 0, 0, 255}));   // outside the inner clip
    EXPECT_TRUE(near(screenPixel(40, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(8, 44), {255, 0, 0, 255}));  // outer clip only
    EXPECT_TRUE(near(screenPixel(40, 44), {0, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(60, 60), {0, 0, 255, 255}));  // no clip
}

TEST_F(RendererTest, DrawsAgainAfterTheSecondRendererInit) {
    Renderer& r = Renderer::shared();
    Texture2D* t = solidTexture({0, 200, 0, 255});
    t->retain();
    for (bool newContext : {false, true, false}) {
        SCOPED_TRACE(newContext ? "new context" : "same context");
        r.beginFrame();
        r.drawQuad(t, rectQuad(0, 0, 32, 64, {255, 255, 255, 255}), BlendFunc::premultiplied());
        r.endFrame();
        if (newContext) {
            gl.destroy();
            ASSERT_TRUE(createContext());
        }
        // The order the game's renderer init uses.
        r.resetAfterContextChange();
        r.invalidateStateCache();
        ShaderCache::shared().reloadDefaultShaders();
        TextureCache::shared().reloadAllTextures();

        r.beginFrame();
        r.clear({0, 0, 0, 1});
        r.drawQuad(t, rectQuad(0, 0, 32, 64, {255, 255, 255, 255}), BlendFunc::premultiplied());
        r.drawColorQuad(rectQuad(32, 0, 32, 64, {0, 0, 255, 255}), BlendFunc::premultiplied());
        r.endFrame();
        EXPECT_TRUE(near(screenPixel(10, 10), {0, 200, 0, 255}));
        EXPECT_TRUE(near(screenPixel(50, 10), {0, 0, 255, 255}));
    }
    t->release();
}

TEST_F(RendererTest, NothingIsDrawnWithoutAContext) {
    gl.destroy();
    Renderer& r = Renderer::shared();
    EXPECT_FALSE(r.hasContext());
    r.beginFrame();
    r.drawColorQuad(rectQuad(0, 0, 4, 4), BlendFunc::premultiplied());
    r.endFrame();
    EXPECT_EQ(r.drawCallsLastFrame(), 0);
}

}  // namespace
