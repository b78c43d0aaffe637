#include "GLTestSupport.h"
#include "../../../support/WaitUntil.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Image.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace loom;
using namespace loom::testing;

namespace {

constexpr BlendFunc kErase{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kMask{GL_DST_ALPHA, GL_ZERO};

// A sprite of one flat premultiplied colour, w x h points at factor 1.
Sprite* flatSprite(Color4B c, int w, int h) { return Sprite::createWithTexture(solidTexture(c, w, h)); }

// Pixel (x, y) from the bottom left of a render texture's picture.
Color4B rtPixel(RenderTexture* rt, int x, int y) {
    Image img;
    if (!rt->readPixels(img)) return {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return {0, 0, 0, 0};
    const uint8_t* p = img.data() + (static_cast<size_t>(img.height() - 1 - y) * img.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void fill(RenderTexture* rt, Color4B c) {
    Sprite* s = flatSprite(c, 4, 4);
    s->setAnchorPoint(Point(0, 0));
    const Size sz = rt->getContentSize();
    s->setScaleX(sz.width / 4);
    s->setScaleY(sz.height / 4);
    rt->drawNode(s);
}

class RenderTextureTest : public GLTest {
protected:
    int frameWidth() const override { return 128; }
    int frameHeight() const override { return 128; }
};

TEST_F(RenderTextureTest, StartsTransparentAndKeepsWhatIsDrawn) {
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getTexture()->pixelsWide(), 64);
    EXPECT_TRUE(rt->getTexture()->linearFiltering());
    EXPECT_TRUE(near(rtPixel(rt, 10, 10), {0, 0, 0, 0}));

    // Two separate drawings: the second does not clear the first.
    Sprite* a = flatSprite({255, 0, 0, 255}, 8, 8);
    a->setPosition(Point(10, 10));
    rt->drawNode(a);
    a->setPosition(Point(40, 20));
    rt->drawNode(a);
    EXPECT_TRUE(near(rtPixel(rt, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(rtPixel(rt, 40, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(rtPixel(rt, 25, 15), {0, 0, 0, 0}));

    rt->clear(0, 0, 0, 0);
    EXPECT_TRUE(near(rtPixel(rt, 10, 10), {0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, AClearBeforeItHasStorageLeavesWhatAClearLeaves) {
    // Cleared while a scene is built: its storage is made (filled) on first
    // use, and every way of using it sees the clear's colour under what is
    // drawn after.
    struct Case {
        const char* what;
        void (*use)(RenderTexture*);
        Color4B at5, at20;
    } cases[] = {
        {"read", [](RenderTexture*) {}, {0, 0, 0, 255}, {0, 0, 0, 255}},
        {"drawn into",
         [](RenderTexture* rt) {
             Sprite* dot = flatSprite({0, 250, 0, 255}, 8, 8);
             dot->setPosition(Point(20, 20));
             rt->drawNode(dot);
         },
         {0, 0, 0, 255}, {0, 250, 0, 255}},
        {"cleared again", [](RenderTexture* rt) { rt->clear(0, 0, 1, 1); }, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"to half-transparent white", [](RenderTexture* rt) { rt->clear(0.5f, 0.5f, 0.5f, 0.5f); },
         {128, 128, 128, 128}, {128, 128, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTexture* rt = RenderTexture::create(32, 32);
        ASSERT_NE(rt, nullptr);
        rt->clear(0, 0, 0, 1);
        EXPECT_FALSE(rt->getTexture()->nameIsCurrent()) << "storage made by the clear";
        EXPECT_FALSE(rt->isEmpty());
        c.use(rt);
        EXPECT_TRUE(near(rtPixel(rt, 5, 5), c.at5));
        EXPECT_TRUE(near(rtPixel(rt, 20, 20), c.at20));
    }
    // Shown: the sprite draws the clear's colour over the screen's.
    RenderTexture* shown = RenderTexture::create(32, 32);
    shown->clear(0, 0, 0, 1);
    shown->setPosition(Point(16, 16));
    Renderer& r = Renderer::shared();
    r.beginFrame();
    r.clear({1, 0, 0, 1});
    shown->visit();
    r.endFrame();
    EXPECT_TRUE(near(screenPixel(10, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(near(screenPixel(40, 40), {255, 0, 0, 255}));
}

TEST_F(RenderTextureTest, AFirstPictureOverAClearKeepsTheClearWhereverItLetsItThrough) {
    // Storage made by the first drawing is left unfilled only when that
    // picture replaces every pixel; else the clear's colour shows through.
    constexpr Color4B kClear{0, 0, 255, 255};
    struct Case {
        const char* what;
        Color4B colour;
        float offset;    // points the picture is moved right and up
        uint8_t opacity;
        BlendFunc blend;
        bool loseContext;  // after the drawing, on a new context
        Color4B corner, middle;
    } cases[] = {
        {"opaque over all", {200, 0, 0, 255}, 0, 255, BlendFunc::premultiplied(), false, {200, 0, 0, 255},
         {200, 0, 0, 255}},
        {"opaque over all, then a lost context", {200, 0, 0, 255}, 0, 255, BlendFunc::premultiplied(), true,
         {200, 0, 0, 255}, {200, 0, 0, 255}},
        {"opaque, a corner left", {200, 0, 0, 255}, 4, 255, BlendFunc::premultiplied(), false, kClear,
         {200, 0, 0, 255}},
        {"half transparent", {100, 0, 0, 128}, 0, 255, BlendFunc::premultiplied(), false, {100, 0, 127, 255},
         {100, 0, 127, 255}},
        {"opaque at half opacity", {200, 0, 0, 255}, 0, 128, BlendFunc::premultiplied(), false, {100, 0, 127, 255},
         {100, 0, 127, 255}},
        {"opaque, added", {200, 0, 0, 255}, 0, 255, BlendFunc::additive(), false, {200, 0, 255, 255},
         {200, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTexture* rt = RenderTexture::create(32, 32);
        ASSERT_NE(rt, nullptr);
        rt->retain();
        rt->clear(0, 0, 1, 1);
        Sprite* picture = flatSprite(c.colour, 32, 32);
        picture->setAnchorPoint(Point(0, 0));
        picture->setPosition(Point(c.offset, c.offset));
        picture->setOpacity(c.opacity);
        picture->setBlendFunc(c.blend);
        rt->drawNode(picture);
        if (c.loseContext) {
            TextureCache::shared().willLoseContext();
            gl.destroy();
            ASSERT_TRUE(createContext());
            TextureCache::shared().reloadAllTextures();
        }
        EXPECT_TRUE(near(rtPixel(rt, 1, 1), c.corner));
        EXPECT_TRUE(near(rtPixel(rt, 31, 31), c.middle)) << "top right";
        EXPECT_TRUE(near(rtPixel(rt, 16, 16), c.middle));
        rt->release();
    }
}

TEST_F(RenderTextureTest, ErasingLeavesEachPixelTimesOneMinusTheTipAlpha) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    fill(rt, {200, 100, 50, 255});
    struct Case {
        const char* name;
        uint8_t tipAlpha;
        Point at;
        Color4B expected;
    } cases[] = {
        {"opaque tip erases", 255, {16, 16}, {0, 0, 0, 0}},
        {"half tip halves", 128, {48, 48}, {100, 50, 25, 127}},
        {"clear tip keeps", 0, {16, 48}, {200, 100, 50, 255}},
    };
    for (const Case& c : cases) {
        // The tip's colour must not show: only its alpha counts.
        Sprite* tip = flatSprite({c.tipAlpha, 0, c.tipAlpha, c.tipAlpha}, 8, 8);
        tip->setBlendFunc(kErase);
        tip->setPosition(c.at);
        rt->drawNode(tip);
        EXPECT_TRUE(near(rtPixel(rt, static_cast<int>(c.at.x), static_cast<int>(c.at.y)), c.expected)) << c.name;
    }
    EXPECT_TRUE(near(rtPixel(rt, 32, 32), {200, 100, 50, 255})) << "untouched between the tips";
}

TEST_F(RenderTextureTest, MaskShowsTheImageOnlyWhereSomethingWasDrawn) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    // Strokes: the left half opaque, a quarter at alpha 63, the rest nothing.
    Sprite* stroke = flatSprite({255, 255, 255, 255}, 32, 64);
    stroke->setAnchorPoint(Point(0, 0));
    rt->drawNode(stroke);
    Sprite* faint = flatSprite({63, 63, 63, 63}, 16, 64);
    faint->setAnchorPoint(Point(0, 0));
    faint->setPosition(Point(32, 0));
    rt->drawNode(faint);

    Sprite* wax = flatSprite({10, 20, 30, 255}, 64, 64);
    wax->setAnchorPoint(Point(0, 0));
    wax->setBlendFunc(kMask);
    rt->drawNode(wax);
    EXPECT_TRUE(near(rtPixel(rt, 10, 30), {10, 20, 30, 255}));
    EXPECT_TRUE(near(rtPixel(rt, 40, 30), {2, 5, 7, 63}));
    EXPECT_TRUE(near(rtPixel(rt, 56, 30), {0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, DrawsANodeWithItsOwnTransformOnly) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    // The tip belongs to a moved, scaled parent; only its own transform counts.
    Node* parent = Node::create();
    parent->setPosition(Point(1000, 1000));
    parent->setScale(3);
    Sprite* tip = flatSprite({0, 255, 0, 255}, 4, 4);
    parent->addChild(tip);
    tip->setPosition(Point(20, 30));
    tip->setScale(2);  // 8 x 8 around (20, 30)
    rt->drawNode(tip);
    EXPECT_TRUE(near(rtPixel(rt, 17, 27), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rtPixel(rt, 23, 33), {0, 255, 0, 255}));
    EXPECT_TRUE(near(rtPixel(rt, 25, 30), {0, 0, 0, 0}));
    EXPECT_TRUE(near(rtPixel(rt, 20, 35), {0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, PixelsFollowTheContentScaleFactor) {
    Texture2D::setContentScaleFactor(0.5f);
    RenderTexture* rt = RenderTexture::create(100, 60);  // points
    EXPECT_EQ(rt->getTexture()->pixelsWide(), 50);
    EXPECT_EQ(rt->getTexture()->pixelsHigh(), 30);
    EXPECT_FLOAT_EQ(rt->getContentSize().width, 100);
    Sprite* dot = flatSprite({255, 255, 255, 255}, 2, 2);  // 4 x 4 points
    dot->setPosition(Point(80, 20));
    rt->drawNode(dot);
    EXPECT_TRUE(near(rtPixel(rt, 40, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(near(rtPixel(rt, 20, 10), {0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, ShowsThroughItsDisplaySprite) {
    RenderTexture* rt = RenderTexture::create(32, 32);
    Sprite* mark = flatSprite({255, 0, 0, 255}, 8, 8);
    mark->setPosition(Point(24, 24));  // upper right quarter of the picture
    rt->drawNode(mark);
    rt->setPosition(Point(64, 64));    // centred: covers 48..80

    struct Case {
        const char* name;
        bool visible;
        uint8_t opacity;
        Color4B atMark;
    } cases[] = {
        {"shown", true, 255, {255, 0, 0, 255}},
        {"faded", true, 128, {128, 0, 0, 255}},
        {"hidden", false, 255, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        rt->getSprite()->setVisible(c.visible);
        rt->getSprite()->setOpacity(c.opacity);
        Renderer& r = Renderer::shared();
        r.beginFrame();
        r.clear({0, 0, 0, 1});
        rt->visit();
        r.endFrame();
        EXPECT_TRUE(near(screenPixel(48 + 24, 48 + 24), c.atMark)) << c.name;
        EXPECT_TRUE(near(screenPixel(48 + 8, 48 + 8), {0, 0, 0, 255})) << c.name;
    }
}

TEST_F(RenderTextureTest, SurvivesALostContext) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    rt->retain();
    fill(rt, {200, 100, 50, 255});
    Sprite* tip = flatSprite({255, 255, 255, 255}, 8, 8);
    tip->retain();
    tip->setBlendFunc(kErase);
    tip->setPosition(Point(16, 16));
    rt->drawNode(tip);

    struct Case {
        const char* name;
        bool recreateContext;
    } cases[] = {{"new context", true}, {"same context", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recreateContext) {
            gl.destroy();
            ASSERT_TRUE(createContext());
        }
        TextureCache::shared().reloadAllTextures();
        EXPECT_TRUE(near(rtPixel(rt, 16, 16), {0, 0, 0, 0}));
        EXPECT_TRUE(near(rtPixel(rt, 40, 40), {200, 100, 50, 255}));
        // And it can still be drawn into.
        tip->setPosition(Point(48, 48));
        rt->drawNode(tip);
        EXPECT_TRUE(near(rtPixel(rt, 48, 48), {0, 0, 0, 0}));
        fill(rt, {200, 100, 50, 255});
        tip->setPosition(Point(16, 16));
        rt->drawNode(tip);
    }
    tip->release();
    rt->release();
}

TEST_F(RenderTextureTest, TakesGpuMemoryOnlyOnceDrawnInto) {
    RenderTexture* rt = RenderTexture::create(64, 32);
    rt->retain();
    rt->clear(0, 0, 0, 0);
    // A clear to transparent leaves it without storage, and so does a lost context.
    EXPECT_TRUE(rt->isEmpty());
    TextureCache::shared().reloadAllTextures();
    EXPECT_FALSE(rt->getTexture()->nameIsCurrent());

    Sprite* dot = flatSprite({255, 0, 0, 255}, 8, 8);
    dot->setPosition(Point(10, 10));
    rt->drawNode(dot);
    EXPECT_TRUE(rt->getTexture()->nameIsCurrent());
    EXPECT_TRUE(near(rtPixel(rt, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(rtPixel(rt, 40, 20), {0, 0, 0, 0}));
    rt->release();
}

TEST_F(RenderTextureTest, WithoutAContextNothingBreaks) {
    gl.destroy();
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    rt->begin();
    EXPECT_FALSE(rt->isDrawing());
    rt->end();
    Image img;
    EXPECT_FALSE(rt->readPixels(img));
}

TEST_F(RenderTextureTest, SizesOutOfRangeAreClampedNotRefused) {
    struct Case { int w, h, pixelsW, pixelsH; } cases[] = {
        {0, 10, 1, 10},          // a layer sized from a missing picture
        {-5, -5, 1, 1},
        {100000, 10, 8192, 10},
    };
    for (const Case& c : cases) {
        RenderTexture* rt = RenderTexture::create(c.w, c.h);
        ASSERT_NE(rt, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(rt->getTexture()->pixelsWide(), c.pixelsW);
        EXPECT_EQ(rt->getTexture()->pixelsHigh(), c.pixelsH);
        rt->drawNode(flatSprite({255, 255, 255, 255}, 4, 4));  // drawing into it is harmless
    }
}

// Pictures drawn with drawPictureWhenReady come from a texture cache load
// started while decodes are deferred (as for a scene built for a fade): a
// large picture, so that its decode is usually still running when it is
// handed in. What is checked holds whether it is or not.
class RenderTextureWaitingTest : public RenderTextureTest {
protected:
    // A 64 x 64 point picture of one colour, laid out over 1024 x 1024
    // pixels of which only the bottom left 64 x 64 are coloured.
    Sprite* decodingPicture(const std::string& name, Color4B c) {
        const int side = 1024;
        std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 0);
        for (int y = side - 64; y < side; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = px.data() + (static_cast<size_t>(y) * side + x) * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        Image img;
        img.initWithRawRGBA(px.data(), side, side, false);
        const std::string path = tempPath("waiting-" + name);
        img.saveToPNG(path, true);
        TextureCache& cache = TextureCache::shared();
        cache.beginDeferringDecodes();
        Texture2D* texture = cache.addImage(path);
        cache.endDeferringDecodes();
        if (!texture) return nullptr;
        Sprite* picture = Sprite::createWithTexture(texture);
        picture->setAnchorPoint(Point(0, 0));
        picture->setPosition(Point(0, 0));
        return picture;
    }
};

TEST_F(RenderTextureWaitingTest, APictureStillDecodingIsDrawnOnTheFrameItIsUploaded) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    rt->retain();
    Sprite* picture = decodingPicture("uploaded.png", {0, 0, 255, 255});
    ASSERT_NE(picture, nullptr);
    rt->drawPictureWhenReady(picture);
    if (rt->hasPicturesWaiting()) {
        EXPECT_FALSE(rt->isEmpty()) << "what waits is not known empty";
    }
    ASSERT_TRUE(runFramesUntilLoaded());
    EXPECT_FALSE(rt->hasPicturesWaiting()) << "drawn with the upload, not when first shown";
    EXPECT_TRUE(near(rtPixel(rt, 10, 10), {0, 0, 255, 255}));
    rt->release();
}

TEST_F(RenderTextureWaitingTest, APictureDecodedButNotUploadedYetIsDrawnByTheUploadFrames) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    rt->retain();
    Sprite* picture = decodingPicture("decoded.png", {0, 200, 0, 255});
    ASSERT_NE(picture, nullptr);
    Texture2D* pixels = picture->getTexture();
    ASSERT_TRUE(test_support::waitUntil([pixels] { return pixels->decodeIsReady(); })) << "never decoded";
    ASSERT_TRUE(pixels->isDecodePending()) << "decoded, not taken by the cache yet";
    rt->drawPictureWhenReady(picture);
    // A picture this large goes up over a few frames, within their budget.
    for (int frame = 0; frame < 8 && TextureCache::shared().pendingLoadCount() > 0; ++frame)
        TextureCache::shared().processAsyncLoads();
    EXPECT_FALSE(rt->hasPicturesWaiting()) << "drawn by the frames that upload it, not left for when it is shown";
    EXPECT_TRUE(near(rtPixel(rt, 10, 10), {0, 200, 0, 255}));
    rt->release();
}

TEST_F(RenderTextureWaitingTest, WhatWaitsIsDrawnBeforeAnythingLaterAndBeforeItIsShownOrRead) {
    struct Case {
        const char* what;
        void (*then)(RenderTexture*);
        Color4B at40, at10;
    } cases[] = {
        {"read", [](RenderTexture*) {}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"shown",
         [](RenderTexture* rt) {
             Renderer& r = Renderer::shared();
             r.beginFrame();
             r.clear({0, 0, 0, 1});
             rt->visit();
             r.endFrame();
             EXPECT_FALSE(rt->hasPicturesWaiting());
             EXPECT_TRUE(near(screenPixel(40, 40), {255, 0, 0, 255}));
         },
         {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"a dot drawn after it stays on top",
         [](RenderTexture* rt) {
             Sprite* dot = flatSprite({0, 255, 0, 255}, 8, 8);
             dot->setPosition(Point(10, 10));
             rt->drawNode(dot);
         },
         {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"an eraser after it takes it away",
         [](RenderTexture* rt) {
             Sprite* eraser = flatSprite({255, 255, 255, 255}, 8, 8);
             eraser->setPosition(Point(10, 10));
             eraser->setBlendFunc(kErase);
             rt->drawNode(eraser);
         },
         {255, 0, 0, 255}, {0, 0, 0, 0}},
        {"a clear drops it", [](RenderTexture* rt) { rt->clear(0, 0, 0, 0); }, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        RenderTexture* rt = RenderTexture::create(64, 64);
        rt->retain();
        rt->setPosition(Point(32, 32));
        Sprite* picture = decodingPicture("order" + std::to_string(n++) + ".png", {255, 0, 0, 255});
        ASSERT_NE(picture, nullptr) << c.what;
        rt->drawPictureWhenReady(picture);
        c.then(rt);
        EXPECT_TRUE(near(rtPixel(rt, 40, 40), c.at40)) << c.what;
        EXPECT_TRUE(near(rtPixel(rt, 10, 10), c.at10)) << c.what;
        ASSERT_TRUE(runFramesUntilLoaded());
        EXPECT_TRUE(near(rtPixel(rt, 40, 40), c.at40)) << c.what << ", drawn once only";
        rt->release();
    }
}

TEST_F(RenderTextureWaitingTest, PicturesKeepTheirOrderAndOutliveTheirRenderTexture) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    rt->retain();
    Sprite* first = decodingPicture("first.png", {255, 0, 0, 255});
    Sprite* second = decodingPicture("second.png", {0, 0, 255, 255});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->setScale(0.5f);  // covers the bottom left quarter only
    rt->drawPictureWhenReady(first);
    rt->drawPictureWhenReady(second);
    ASSERT_TRUE(runFramesUntilLoaded());
    EXPECT_TRUE(near(rtPixel(rt, 10, 10), {0, 0, 255, 255})) << "the second over the first";
    EXPECT_TRUE(near(rtPixel(rt, 50, 50), {255, 0, 0, 255}));
    rt->release();

    // Let go of before its picture is there: the load still ends cleanly.
    RenderTexture* gone = RenderTexture::create(64, 64);
    gone->drawPictureWhenReady(decodingPicture("gone.png", {0, 255, 0, 255}));
    AutoreleasePool::current().drain();
    ASSERT_TRUE(runFramesUntilLoaded());
    EXPECT_EQ(TextureCache::shared().pendingLoadCount(), 0u);
}

}  // namespace
