// Small pictures drawn through the atlas page look as they do drawn from
// their own textures: edges filtered as if clamped, coordinates mapped,
// pictures that change or go replaced, a full page emptied and filled again,
// pictures from the texture cache copied in when they are uploaded.
#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Image.h"

#include <cmath>
#include <string>
#include <vector>

using namespace loom;
using namespace loom::testing;

namespace {

// A premultiplied picture whose colour changes from pixel to pixel (and
// smoothly, as in a painted picture), so a shifted place or a wrong border
// shows.
std::vector<uint8_t> patternPixels(int seed, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const int a = 255 - x * 60 / w - y * 60 / h;
            p[0] = static_cast<uint8_t>((x * 200 / w + seed * 4) * a / 255);
            p[1] = static_cast<uint8_t>((y * 200 / h + seed * 9) * a / 255);
            p[2] = static_cast<uint8_t>(((x + y) * 150 / (w + h) + seed * 7) * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    return px;
}

Texture2D* patternTexture(int seed, int w, int h) {
    const std::vector<uint8_t> px = patternPixels(seed, w, h);
    return Texture2D::createWithPixels(px.data(), w, h);
}

// The pattern as a PNG file of the running test's own.
std::string patternFile(const std::string& name, int seed, int w, int h) {
    const std::vector<uint8_t> px = patternPixels(seed, w, h);
    Image img;
    img.initWithRawRGBA(px.data(), w, h, false);
    const std::string path = tempPath(name);
    img.saveToPNG(path, true);
    return path;
}

struct Placed {
    Texture2D* texture;
    Quad quad;
};

std::vector<uint8_t> frameOf(const std::vector<Placed>& quads, bool atlas, int* drawCalls = nullptr) {
    Renderer& r = Renderer::shared();
    r.setSpriteAtlasEnabled(atlas);
    r.beginFrame();
    r.clear({0.1f, 0.2f, 0.3f, 1});
    for (const Placed& p : quads) r.drawQuad(p.texture, p.quad, BlendFunc::premultiplied());
    r.endFrame();
    if (drawCalls) *drawCalls = r.drawCallsLastFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ScreenCapture::readFramePixels(px, w, h);
    r.setSpriteAtlasEnabled(true);
    return px;
}

::testing::AssertionResult sameFrames(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    if (got.size() != want.size()) return ::testing::AssertionFailure() << "frame sizes differ";
    for (size_t i = 0; i < got.size(); ++i)
        if (std::abs(got[i] - want[i]) > 1)
            return ::testing::AssertionFailure() << "pixel " << i / 4 << " channel " << i % 4 << ": " << int(got[i])
                                                 << " against " << int(want[i]) << " from its own texture";
    return ::testing::AssertionSuccess();
}

class SpriteAtlasTest : public GLTest {
protected:
    int frameWidth() const override { return 256; }
    int frameHeight() const override { return 256; }
};

TEST_F(SpriteAtlasTest, PicturesLookAsFromTheirOwnTextures) {
    struct Case {
        const char* name;
        int pictures, w, h;
        int drawCallsThroughAtlas;
        bool onWholePixels = false;  // laid texel for texel: sampled nearest
    } cases[] = {
        // Interleaved pictures, overlapping: one texture, one draw call.
        {"interleaved small pictures", 11, 9, 7, 1},
        {"pictures as large as the atlas takes", 3, SpriteAtlas::kMaxSide, SpriteAtlas::kMaxSide / 2, 1},
        // A page holds nine of these: the pages are emptied once and the
        // rest draw from their own textures, still in order.
        {"more pictures than the pages hold", 9 * SpriteAtlas::kMaxPages + 2, SpriteAtlas::kMaxSide,
         SpriteAtlas::kMaxSide, -1},
        // Each from its own texture, a draw call wherever the next overlaps.
        {"pictures too large for the atlas", 2, SpriteAtlas::kMaxSide + 1, 8, -1},
        {"pictures on whole pixels, one to one", 5, 13, 9, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Texture2D*> textures;
        for (int i = 0; i < c.pictures; ++i) textures.push_back(patternTexture(i, c.w, c.h));
        std::vector<Placed> quads;
        for (int k = 0; k < 3 * c.pictures; ++k) {
            // Fractional places and scales, so filtering at the edges counts;
            // some flipped, some showing part of the picture.
            float x = 3.37f + static_cast<float>(k * 29 % 200), y = 5.61f + static_cast<float>(k * 41 % 190);
            float scale = 0.7f + 0.45f * static_cast<float>(k % 4);
            if (c.onWholePixels) {
                x = std::floor(x);
                y = std::floor(y);
                scale = 2;  // the picture's own size
            }
            Quad q = rectQuad(x, y, c.w * scale * 0.5f, c.h * scale * 0.5f, {255, 255, 255, 255});
            if (k % 3 == 1) {
                std::swap(q.bl.u, q.br.u);
                std::swap(q.tl.u, q.tr.u);
            }
            if (k % 5 == 2 && !c.onWholePixels) {
                for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->u = 0.25f + 0.5f * v->u;
            }
            quads.push_back({textures[static_cast<size_t>(k % c.pictures)], q});
        }
        int ownCalls = 0, atlasCalls = 0;
        const std::vector<uint8_t> own = frameOf(quads, false, &ownCalls);
        const std::vector<uint8_t> through = frameOf(quads, true, &atlasCalls);
        EXPECT_TRUE(sameFrames(through, own));
        if (c.drawCallsThroughAtlas > 0) {
            EXPECT_EQ(atlasCalls, c.drawCallsThroughAtlas);
        }
        // Drawn again: the places found the first time serve the second.
        EXPECT_TRUE(sameFrames(frameOf(quads, true), own));
        AutoreleasePool::current().drain();
    }
}

TEST_F(SpriteAtlasTest, FollowsPicturesThatChangeOrGo) {
    Renderer& r = Renderer::shared();
    auto drawOne = [&](Texture2D* t) {
        r.beginFrame();
        r.clear({0, 0, 0, 1});
        r.drawQuad(t, rectQuad(0, 0, 32, 32, {255, 255, 255, 255}), BlendFunc::premultiplied());
        r.endFrame();
        return screenPixel(16, 16);
    };
    Texture2D* label = solidTexture({200, 0, 0, 255});
    label->retain();
    EXPECT_TRUE(near(drawOne(label), {200, 0, 0, 255}));
    EXPECT_GT(r.atlasResidentBytes(), 0u);

    // A label drawing new text: the atlas copy of the old one is not shown.
    std::vector<uint8_t> blue(4 * 4 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
    ASSERT_TRUE(label->updatePixels(blue.data(), 4, 4));
    EXPECT_TRUE(near(drawOne(label), {0, 0, 255, 255}));

    // A picture that goes: its GL name may come back for another one.
    label->release();
    AutoreleasePool::current().drain();
    const size_t page = static_cast<size_t>(SpriteAtlas::kPageSize) * SpriteAtlas::kPageSize * 4;
    EXPECT_EQ(r.atlasResidentBytes(), page) << "the empty page is kept as the next one, and nothing more";
    // The next picture takes the kept page, over the old places.
    Texture2D* next = solidTexture({0, 180, 0, 255});
    EXPECT_TRUE(near(drawOne(next), {0, 180, 0, 255}));
    EXPECT_EQ(r.atlasResidentBytes(), page) << "a new page made while one was kept";

    // Nearest filtering draws from the picture itself.
    next->setAliasTexParameters();
    EXPECT_TRUE(near(drawOne(next), {0, 180, 0, 255}));
}

TEST_F(SpriteAtlasTest, CopiesIntoTheAtlasWhileARenderTargetIsBound) {
    // A picture first drawn into a render texture: the copy leaves the
    // render texture bound, so the picture lands there and not on the screen.
    Renderer& r = Renderer::shared();
    RenderTexture* layer = RenderTexture::create(64, 64);
    ASSERT_NE(layer, nullptr);
    Sprite* tip = Sprite::createWithTexture(solidTexture({0, 0, 250, 255}, 8, 8));
    tip->setPosition(Point(20, 20));
    r.beginFrame();
    r.clear({0, 0, 0, 1});
    layer->drawNode(tip);
    r.endFrame();
    EXPECT_TRUE(near(screenPixel(20, 20), {0, 0, 0, 255}));
    Image img;
    ASSERT_TRUE(layer->readPixels(img));
    const uint8_t* p = img.data() + (static_cast<size_t>(64 - 1 - 20) * 64 + 20) * 4;
    EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, {0, 0, 250, 255}));
}

TEST_F(SpriteAtlasTest, PicturesTheCacheUploadsAreInThePageBeforeTheirFirstDraw) {
    Renderer& r = Renderer::shared();
    TextureCache& cache = TextureCache::shared();
    struct Case {
        const char* name;
        int w, h;
        bool inBackground;   // decoded on a worker, uploaded by a frame of the cache
        bool beforeContext;  // loaded while there is no context: uploaded by its first draw
        bool atlasOff;
        bool inPageAtUpload;
    } cases[] = {
        {"loaded at once", 21, 13, false, false, false, true},
        {"decoded in the background", 40, 12, true, false, false, true},
        {"as large as the page takes", SpriteAtlas::kMaxSide, SpriteAtlas::kMaxSide, false, false, false, true},
        {"too large for the page", SpriteAtlas::kMaxSide + 1, 16, false, false, false, false},
        {"loaded before there is a context", 16, 16, false, true, false, false},
        {"loaded while the atlas is off", 16, 16, false, false, true, false},
    };
    int seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = patternFile("cached" + std::to_string(seed) + ".png", seed, c.w, c.h);
        ++seed;
        if (c.beforeContext) gl.destroy();
        r.setSpriteAtlasEnabled(!c.atlasOff);
        Texture2D* t = nullptr;
        if (c.inBackground) {
            cache.addImageAsync(path, [&t](Texture2D* loaded) { t = loaded; });
            ASSERT_TRUE(runFramesUntilLoaded());
        } else {
            t = cache.addImage(path);
        }
        r.setSpriteAtlasEnabled(true);
        if (c.beforeContext) {
            ASSERT_TRUE(createContext());
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(r.isInSpriteAtlas(*t), c.inPageAtUpload);

        const std::vector<Placed> quads = {
            {t, rectQuad(7.3f, 9.6f, c.w * 0.8f, c.h * 1.3f, {255, 255, 255, 255})}};
        int atlasCalls = 0;
        const std::vector<uint8_t> own = frameOf(quads, false);
        EXPECT_TRUE(sameFrames(frameOf(quads, true, &atlasCalls), own));
        EXPECT_EQ(atlasCalls, 1);
        // What the page takes is in it once drawn, whenever it was uploaded.
        EXPECT_EQ(r.isInSpriteAtlas(*t), c.w <= SpriteAtlas::kMaxSide);
        cache.removeTexture(t);
    }
}

}  // namespace
