// Shared helpers for the render tests: a headless GL context of a given
// frame size, pixel reads from the screen framebuffer, and a white texture
// to draw flat premultiplied colours with.
#pragma once

#include "../../../support/WaitUntil.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace loom::testing {

// The whole screen's pixels as read back, rows from the bottom; for
// comparing two drawings byte for byte.
inline std::vector<uint8_t> screenBytes() {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ScreenCapture::readFramePixels(px, w, h);
    return px;
}

// Reads one pixel of the screen, (x, y) from the bottom left.
inline Color4B screenPixel(int x, int y) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ScreenCapture::readFramePixels(px, w, h);
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline ::testing::AssertionResult near(const Color4B& got, const Color4B& want, int tolerance = 1) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
               << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << "," << int(want.a)
               << ")";
    return ::testing::AssertionSuccess();
}

inline Quad rectQuad(float x, float y, float w, float h, Color4B c = {}) {
    Quad q;
    q.bl = {{x, y}, c, 0, 1};
    q.br = {{x + w, y}, c, 1, 1};
    q.tl = {{x, y + h}, c, 0, 0};
    q.tr = {{x + w, y + h}, c, 1, 0};
    return q;
}

// w x h RGBA pixels of one colour.
inline std::vector<uint8_t> flatPixels(Color4B c, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

// A texture of one flat premultiplied colour.
inline Texture2D* solidTexture(Color4B c, int w = 4, int h = 4) {
    const std::vector<uint8_t> px = flatPixels(c, w, h);
    return Texture2D::createWithPixels(px.data(), w, h);
}

// One frame that draws the texture over the 64 x 64 corner of a black screen.
inline void drawWhole(Texture2D* t) {
    Renderer& r = Renderer::shared();
    r.beginFrame();
    r.clear({0, 0, 0, 1});
    r.drawQuad(t, rectQuad(0, 0, 64, 64, {255, 255, 255, 255}), BlendFunc::premultiplied());
    r.endFrame();
}

// One frame holding just the node, over opaque black.
inline void drawNodeFrame(Node* n) {
    Renderer& r = Renderer::shared();
    r.beginFrame();
    r.clear({0, 0, 0, 1});
    n->visit();
    r.endFrame();
}

inline Color4F toFloat(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

// A file of the running test's own: ctest runs tests side by side, so two
// tests never share a fixture file one of them may be rewriting.
inline std::string tempPath(const std::string& name) {
    std::string owner = "shared";
    if (auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        owner = std::string(info->test_suite_name()) + "." + info->name();
    return std::string(SILKORA_BINARY_DIR) + "/render-test-" + owner + "-" + name;
}

// Frames of the texture cache until no load is pending (the decoders get
// time between them); false when one never finished.
inline bool runFramesUntilLoaded() {
    TextureCache& cache = TextureCache::shared();
    return test_support::waitUntil([&] { return cache.pendingLoadCount() == 0; },
                                   [&] { cache.processAsyncLoads(); });
}

// One GL context per test; the frame is 64 x 64 unless a test says
// otherwise. Afterwards the loads a test started are finished, and what it
// left in the texture cache or the autorelease pool goes while its context
// is still there to free it; the next test starts at scale factor 1.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        Texture2D::setContentScaleFactor(1.0f);
        ASSERT_TRUE(createContext()) << gl.lastError();
    }
    void TearDown() override {
        (void)runFramesUntilLoaded();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::current().drain();
        Texture2D::setContentScaleFactor(1.0f);
        gl.destroy();
    }
    virtual int frameWidth() const { return 64; }
    virtual int frameHeight() const { return 64; }
    // A context of the frame's size, as after a lost one (gl.destroy()).
    bool createContext() { return gl.create(frameWidth(), frameHeight()); }

    HeadlessGLContext gl;
};

}  // namespace loom::testing
