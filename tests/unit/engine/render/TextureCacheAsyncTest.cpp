#include "GLTestSupport.h"
#include "../../../support/WaitUntil.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Image.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace loom;
using namespace loom::testing;

namespace {

std::string writeFlatPng(const std::string& name, int w, int h, Color4B c) {
    const std::vector<uint8_t> px = flatPixels(c, w, h);
    Image img;
    img.initWithRawRGBA(px.data(), w, h, false);
    std::string path = tempPath("async-" + name);
    img.saveToPNG(path, true);
    return path;
}

// A PNG whose header is whole but whose pixel data stops halfway: only the
// decoder (on the worker) finds out.
std::string writeCutPng(const std::string& name) {
    std::string whole = writeFlatPng(name + "-whole.png", 64, 64, {9, 9, 9, 255});
    std::ifstream in(whole, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string path = tempPath("async-" + name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    return path;
}

struct Answer {
    int calls = 0;
    Texture2D* texture = nullptr;
    std::thread::id thread;
};

TextureCache::LoadedCallback recordInto(Answer& a) {
    return [&a](Texture2D* t) {
        ++a.calls;
        a.texture = t;
        a.thread = std::this_thread::get_id();
    };
}

class TextureCacheAsyncTest : public GLTest {};

TEST_F(TextureCacheAsyncTest, LoadsInTheBackgroundAndAnswersOnTheFrame) {
    std::string path = writeFlatPng("red.png", 300, 200, {255, 0, 0, 128});
    Answer answer;
    TextureCache::shared().addImageAsync(path, recordInto(answer));
    EXPECT_EQ(answer.calls, 0) << "never answered from inside the call";
    Texture2D* cached = TextureCache::shared().textureForKey(path);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->pixelsWide(), 300) << "the size is known before the pixels";
    EXPECT_EQ(cached->pixelsHigh(), 200);

    // Dropping unused textures meanwhile keeps the one being loaded.
    AutoreleasePool::current().drain();
    TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared().textureForKey(path), cached);

    ASSERT_TRUE(runFramesUntilLoaded());
    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.texture, cached);
    EXPECT_EQ(answer.thread, std::this_thread::get_id()) << "callbacks run on the frame's thread";
    EXPECT_FALSE(cached->isDecodePending());
    EXPECT_TRUE(cached->nameIsCurrent()) << "uploaded on the frame, not on first draw";
    drawWhole(cached);
    EXPECT_TRUE(near(screenPixel(32, 32), {128, 0, 0, 255}));

    // Asked again once loaded: the same texture, on the next frame.
    Answer again;
    TextureCache::shared().addImageAsync(path, recordInto(again));
    EXPECT_EQ(again.calls, 0);
    TextureCache::shared().processAsyncLoads();
    EXPECT_EQ(again.calls, 1);
    EXPECT_EQ(again.texture, cached);
}

TEST_F(TextureCacheAsyncTest, UploadsAFewAFrame) {
    const int count = 5;
    std::vector<Answer> answers(count);
    for (int i = 0; i < count; ++i)
        TextureCache::shared().addImageAsync(
            writeFlatPng("few" + std::to_string(i) + ".png", 32, 32, {0, 0, 255, 255}), recordInto(answers[i]));
    // Let every decode finish, so that only the frame's limit holds them.
    for (const auto& path : {"few0.png", "few1.png", "few2.png", "few3.png", "few4.png"}) {
        Texture2D* t = TextureCache::shared().textureForKey(tempPath(std::string("async-") + path));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(test_support::waitUntil([t] { return t->decodeIsReady(); })) << path << " never decoded";
    }
    auto answered = [&answers] {
        int n = 0;
        for (const Answer& a : answers) n += a.calls;
        return n;
    };
    const int perFrame = TextureCache::maxUploadsPerFrame();
    for (int frame = 1; answered() < count; ++frame) {
        TextureCache::shared().processAsyncLoads();
        EXPECT_EQ(answered(), std::min(count, frame * perFrame)) << "frame " << frame;
        ASSERT_LT(frame, 10);
    }
    EXPECT_EQ(TextureCache::shared().cachedCount(), static_cast<size_t>(count));
}

TEST_F(TextureCacheAsyncTest, ALargePictureGoesUpOverFramesAndIsWholeWhenFirstUsed) {
    // Red above, blue below: a band left out or put in the wrong place shows.
    const int side = 1024;
    std::vector<uint8_t> px = flatPixels({0, 0, 255, 255}, side, side);
    for (size_t i = 0; i < px.size() / 2; i += 4) px[i] = 255, px[i + 2] = 0;
    Image img;
    img.initWithRawRGBA(px.data(), side, side, false);
    ASSERT_GT(static_cast<long>(side) * side, TextureCache::uploadBudgetPixels()) << "more than a frame's work";
    struct Case {
        const char* what;
        bool drawnBeforeTheLastBand;
    } cases[] = {{"uploaded over its frames", false}, {"drawn while going up", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tempPath(std::string("bands-") + (c.drawnBeforeTheLastBand ? "a" : "b") + ".png");
        img.saveToPNG(path, true);
        Answer answer;
        TextureCache::shared().addImageAsync(path, recordInto(answer));
        Texture2D* t = TextureCache::shared().textureForKey(path);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(test_support::waitUntil([t] { return t->decodeIsReady(); })) << "never decoded";
        TextureCache::shared().processAsyncLoads();
        EXPECT_EQ(answer.calls, 0) << "answered before it was whole";
        EXPECT_FALSE(t->nameIsCurrent()) << "usable before it was whole";
        if (!c.drawnBeforeTheLastBand) {
            int frames = 1;
            for (; TextureCache::shared().pendingLoadCount() > 0 && frames < 20; ++frames)
                TextureCache::shared().processAsyncLoads();
            EXPECT_GT(frames, 2) << "a frame's budget held the whole picture";
            EXPECT_EQ(answer.calls, 1);
        }
        drawWhole(t);
        EXPECT_TRUE(near(screenPixel(32, 60), {255, 0, 0, 255})) << "the top rows";
        EXPECT_TRUE(near(screenPixel(32, 3), {0, 0, 255, 255})) << "the bottom rows";
        ASSERT_TRUE(runFramesUntilLoaded());
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.texture, t);
    }
}

TEST_F(TextureCacheAsyncTest, ASynchronousRequestInFlightWaitsForTheSameDecode) {
    std::string path = writeFlatPng("green.png", 512, 512, {0, 255, 0, 255});
    Answer answer;
    TextureCache::shared().addImageAsync(path, recordInto(answer));
    Texture2D* sync = TextureCache::shared().addImage(path);
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync, TextureCache::shared().textureForKey(path));
    drawWhole(sync);  // first use: waits for the worker, does not decode again
    EXPECT_TRUE(near(screenPixel(10, 10), {0, 255, 0, 255}));
    EXPECT_FALSE(sync->isDecodePending());

    ASSERT_TRUE(runFramesUntilLoaded());
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.texture, sync);
    EXPECT_EQ(TextureCache::shared().cachedCount(), 1u);
}

TEST_F(TextureCacheAsyncTest, DeferredDecodesGiveTexturesThatFillInBeforeTheirFirstDraw) {
    std::string path = writeFlatPng("deferred.png", 64, 64, {0, 0, 255, 255});
    TextureCache& cache = TextureCache::shared();
    cache.beginDeferringDecodes();
    Texture2D* t = cache.addImage(path);
    EXPECT_EQ(cache.addImage(tempPath("async-nowhere.png")), nullptr) << "a missing file is known at once";
    cache.endDeferringDecodes();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 64);
    EXPECT_EQ(cache.pendingLoadCount(), 1u);
    drawWhole(t);
    EXPECT_TRUE(near(screenPixel(32, 32), {0, 0, 255, 255}));
    ASSERT_TRUE(runFramesUntilLoaded());
    EXPECT_EQ(cache.textureForKey(path), t);
}

TEST_F(TextureCacheAsyncTest, AReloadWhileDecodingLeavesTheUploadToTheFrame) {
    std::string path = writeFlatPng("reload.png", 512, 512, {255, 255, 0, 255});
    TextureCache& cache = TextureCache::shared();
    Answer answer;
    cache.addImageAsync(path, recordInto(answer));
    Texture2D* t = cache.textureForKey(path);
    ASSERT_NE(t, nullptr);
    const bool stillDecoding = t->isDecodePending();
    cache.reloadAllTextures();
    if (stillDecoding) {
        EXPECT_TRUE(t->isDecodePending()) << "not waited for by the reload";
    }
    ASSERT_TRUE(runFramesUntilLoaded());
    EXPECT_EQ(answer.texture, t);
    EXPECT_TRUE(t->nameIsCurrent());
    drawWhole(t);
    EXPECT_TRUE(near(screenPixel(32, 32), {255, 255, 0, 255}));
}

TEST_F(TextureCacheAsyncTest, MissingOrBadPicturesAnswerNothing) {
    std::string junk = tempPath("async-junk.png");
    {
        std::ofstream out(junk, std::ios::binary);
        out << "not a picture at all";
    }
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing file", tempPath("async-nowhere.png")},
        {"not a picture", junk},
        {"pixel data cut short", writeCutPng("cut.png")},
        {"empty path", ""},
    };
    std::vector<Answer> answers(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        TextureCache::shared().addImageAsync(cases[i].path, recordInto(answers[i]));
    ASSERT_TRUE(runFramesUntilLoaded());
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(answers[i].calls, 1) << cases[i].what;
        EXPECT_EQ(answers[i].texture, nullptr) << cases[i].what;
        EXPECT_EQ(TextureCache::shared().textureForKey(cases[i].path), nullptr) << cases[i].what;
    }
    EXPECT_EQ(TextureCache::shared().cachedCount(), 0u);
}

}  // namespace
