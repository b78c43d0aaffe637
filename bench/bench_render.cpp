// Renderer figures on the headless backend (Mesa llvmpipe):
//  - 500 sprites from 5 textures, every sprite moved every frame: draw calls
//    per frame and the median CPU time of update plus draw submission, with
//    the sprites grouped by texture and interleaved;
//  - a 768 x 1024 render texture: the median time to draw one 64 x 64
//    erasing tip into it (with the GPU work finished), next to the time of a
//    full-size drawing for scale.
// Prints figures only; nothing here passes or fails.
#include "bench/SpriteWorkload.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace loom;
using bench::Clock;
using bench::median;
using bench::ms;
using bench::SpriteWorkload;

namespace {

Texture2D* solid(uint8_t r, uint8_t g, uint8_t b, int w, int h) {
    const std::vector<uint8_t> px = bench::flatPixels(r, g, b, w, h);
    Texture2D* t = Texture2D::createWithPixels(px.data(), w, h);
    t->retain();
    return t;
}

void spriteFigures(SpriteWorkload::Order order, int frames) {
    SpriteWorkload sprites(500, order);
    Renderer& r = Renderer::shared();
    std::vector<double> cpu, whole;
    int calls = 0;
    for (int f = 0; f < frames; ++f) {
        auto t0 = Clock::now();
        sprites.move(f);
        r.beginFrame();
        sprites.scene()->visit();
        r.endFrame();
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        cpu.push_back(ms(t1 - t0));
        whole.push_back(ms(t2 - t0));
        calls = r.drawCallsLastFrame();
    }
    std::printf("sprites  500 from %d textures, %-11s: %4d draw calls/frame, update+submit median %.3f ms, "
                "with GPU finish %.3f ms (%d frames)\n",
                SpriteWorkload::kPictures, order == SpriteWorkload::Order::Interleaved ? "interleaved" : "grouped",
                calls, median(cpu), median(whole), frames);
}

void renderTextureFigures(int draws) {
    RenderTexture* rt = RenderTexture::create(768, 1024);
    rt->retain();
    Texture2D* fillTex = solid(200, 100, 50, 4, 4);
    Sprite* fill = Sprite::createWithTexture(fillTex);
    fill->setAnchorPoint(Point(0, 0));
    fill->setScaleX(768 / 4.0f);
    fill->setScaleY(1024 / 4.0f);
    fill->retain();
    rt->drawNode(fill);

    Texture2D* tipTex = solid(255, 255, 255, 64, 64);
    Sprite* tip = Sprite::createWithTexture(tipTex);
    tip->setBlendFunc(BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    tip->retain();
    glFinish();

    std::vector<double> tipTimes, tipSubmit, fullTimes;
    for (int i = 0; i < draws; ++i) {
        tip->setPosition(Point(static_cast<float>(32 + (i * 37) % 700), static_cast<float>(32 + (i * 53) % 960)));
        auto t0 = Clock::now();
        rt->drawNode(tip);
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        tipSubmit.push_back(ms(t1 - t0));
        tipTimes.push_back(ms(t2 - t0));
    }
    for (int i = 0; i < std::max(5, draws / 10); ++i) {
        auto t0 = Clock::now();
        rt->drawNode(fill);
        glFinish();
        fullTimes.push_back(ms(Clock::now() - t0));
    }
    std::printf("render texture 768 x 1024: 64 x 64 erasing tip median %.3f ms (submit %.3f ms), "
                "full 768 x 1024 drawing median %.3f ms (%d tips)\n",
                median(tipTimes), median(tipSubmit), median(fullTimes), draws);
    tip->release();
    fill->release();
    rt->release();
    tipTex->release();
    fillTex->release();
    AutoreleasePool::current().drain();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    if (!bench::compileShadersInThisRun()) std::printf("Mesa's shader cache on: programs may come from another run\n");
    HeadlessGLContext gl;
    if (!gl.create(768, 1024)) {
        std::fprintf(stderr, "bench_render: no GL context: %s\n", gl.lastError().c_str());
        return 1;
    }
    Texture2D::setContentScaleFactor(1);
    spriteFigures(SpriteWorkload::Order::Grouped, frames);
    spriteFigures(SpriteWorkload::Order::Interleaved, frames);
    renderTextureFigures(frames);
    gl.destroy();
    return 0;
}
