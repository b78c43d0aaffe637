#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Image.h"

#include <vector>

using namespace loom;
using namespace loom::testing;

namespace {

// Writes a w x h PNG split vertically: left half `left`, right half `right`.
std::string writeSplitPng(const std::string& name, int w, int h, Color4B left, Color4B right) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = x < w / 2 ? left : right;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    Image img;
    img.initWithRawRGBA(px.data(), w, h, false);
    std::string path = tempPath(name);
    img.saveToPNG(path, true);
    return path;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        TextureCache::shared().removeAllTextures();
        Texture2D::setContentScaleFactor(1);
        AutoreleasePool::current().drain();
    }
};

TEST_F(TextureCacheTest, SizesAreKnownWithoutAContext) {
    std::string path = writeSplitPng("sizes.png", 60, 80, {255, 0, 0, 255}, {0, 0, 255, 255});
    ASSERT_FALSE(Renderer::shared().hasContext());
    Texture2D* t = TextureCache::shared().addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 60);
    EXPECT_EQ(t->pixelsHigh(), 80);
    EXPECT_EQ(t->glName(), 0u);
    EXPECT_EQ(TextureCache::shared().addImage(path), t) << "one texture per path";
    EXPECT_EQ(TextureCache::shared().textureForKey(path), t);

    struct { float factor; Size points; } cases[] = {
        {1.0f, {60, 80}},
        {0.5f, {120, 160}},        // a frame 2048 pixels high
        {1024.0f / 1920, {112.5f, 150}},
    };
    for (auto& c : cases) {
        Texture2D::setContentScaleFactor(c.factor);
        EXPECT_FLOAT_EQ(t->contentSize().width, c.points.width) << c.factor;
        EXPECT_FLOAT_EQ(t->contentSize().height, c.points.height) << c.factor;
    }
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNothing) {
    std::string broken = tempPath("broken.png");
    {
        std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
        FILE* f = std::fopen(broken.c_str(), "wb");
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(TextureCache::shared().addImage(tempPath("nowhere.png")), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage(broken), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage(""), nullptr);
    EXPECT_EQ(TextureCache::shared().cachedCount(), 0u);
}

TEST_F(TextureCacheTest, RemovesOnlyUnusedTextures) {
    std::string a = writeSplitPng("a.png", 4, 4, {1, 2, 3, 255}, {1, 2, 3, 255});
    std::string b = writeSplitPng("b.png", 4, 4, {1, 2, 3, 255}, {1, 2, 3, 255});
    Texture2D* kept = TextureCache::shared().addImage(a);
    TextureCache::shared().addImage(b);
    kept->retain();
    AutoreleasePool::current().drain();  // as at the end of a frame
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().textureForKey(a), kept);
    EXPECT_EQ(TextureCache::shared().textureForKey(b), nullptr);
    kept->release();
}

class TextureGLTest : public GLTest {};

TEST_F(TextureGLTest, UploadsOnFirstDrawAndPremultiplies) {
    gl.destroy();
    std::string path = writeSplitPng("late.png", 8, 8, {255, 0, 0, 128}, {255, 0, 0, 128});
    Texture2D* t = TextureCache::shared().addImage(path);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(createContext());
    drawWhole(t);
    EXPECT_NE(t->glName(), 0u);
    // Premultiplied half-red over opaque black.
    EXPECT_TRUE(near(screenPixel(32, 32), {128, 0, 0, 255}));
}

TEST_F(TextureGLTest, FilteringIsLinearByDefaultAndNearestOnRequest) {
    std::string path = writeSplitPng("filter.png", 2, 1, {255, 0, 0, 255}, {0, 0, 255, 255});
    Texture2D* t = TextureCache::shared().addImage(path);
    ASSERT_TRUE(t->linearFiltering());
    drawWhole(t);
    Color4B mixed = screenPixel(28, 10);  // between the two texel centres
    EXPECT_GT(mixed.r, 20);
    EXPECT_GT(mixed.b, 20);
    t->setAliasTexParameters();
    drawWhole(t);
    EXPECT_TRUE(near(screenPixel(28, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(36, 10), {0, 0, 255, 255}));
}

TEST_F(TextureGLTest, EveryTextureComesBackAfterTheContextIsLost) {
    std::string path = writeSplitPng("reload.png", 8, 8, {0, 255, 0, 255}, {0, 255, 0, 255});
    Texture2D* file = TextureCache::shared().addImage(path);
    Texture2D* generated = solidTexture({0, 0, 255, 255});
    generated->retain();
    Texture2D* alias = solidTexture({255, 255, 0, 255});
    alias->retain();
    alias->setAliasTexParameters();
    drawWhole(file);

    gl.destroy();
    ASSERT_TRUE(createContext());
    TextureCache::shared().reloadAllTextures();

    struct { Texture2D* t; Color4B want; } cases[] = {
        {file, {0, 255, 0, 255}}, {generated, {0, 0, 255, 255}}, {alias, {255, 255, 0, 255}}};
    for (auto& c : cases) {
        drawWhole(c.t);
        EXPECT_TRUE(near(screenPixel(32, 32), c.want)) << c.t->path();
    }
    EXPECT_FALSE(alias->linearFiltering());
    generated->release();
    alias->release();
}

TEST_F(TextureGLTest, ReloadWhileTheContextStaysKeepsDrawing) {
    // A platform may report a new surface without having lost the context.
    Texture2D* t = solidTexture({10, 200, 30, 255});
    t->retain();
    drawWhole(t);
    TextureCache::shared().reloadAllTextures();
    drawWhole(t);
    EXPECT_NE(t->glName(), 0u);
    EXPECT_TRUE(near(screenPixel(5, 5), {10, 200, 30, 255}));
    t->release();
}

}  // namespace
