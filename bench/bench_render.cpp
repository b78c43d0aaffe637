// Renderer figures on the headless backend (Mesa llvmpipe):
//  - 500 sprites from 5 textures, every sprite moved every frame: draw calls
//    per frame and the median CPU time of update plus draw submission, with
//    the sprites grouped by texture and interleaved;
//  - a 768 x 1024 render texture: the median time to draw one 64 x 64
//    erasing tip into it (with the GPU work finished), next to the time of a
//    full-size drawing for scale.
// Prints figures only; nothing here passes or fails.
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace loom;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Texture2D* solid(uint8_t r, uint8_t g, uint8_t b, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r; px[i + 1] = g; px[i + 2] = b; px[i + 3] = 255;
    }
    Texture2D* t = Texture2D::createWithPixels(px.data(), w, h);
    t->retain();
    return t;
}

void spriteFigures(bool interleaved, int frames) {
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 5; ++i) textures.push_back(solid(50 * i, 255 - 40 * i, 128, 48, 48));
    Scene* scene = Scene::create();
    scene->retain();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 500; ++i) {
        int t = interleaved ? i % 5 : i / 100;
        Sprite* s = Sprite::createWithTexture(textures[t]);
        scene->addChild(s);
        sprites.push_back(s);
    }
    AutoreleasePool::current().drain();

    Renderer& r = Renderer::shared();
    std::vector<double> cpu, whole;
    int calls = 0;
    for (int f = 0; f < frames; ++f) {
        auto t0 = Clock::now();
        for (size_t i = 0; i < sprites.size(); ++i) {
            float a = 0.01f * f + 0.37f * i;
            sprites[i]->setPosition(Point(384 + 300 * std::cos(a), 512 + 400 * std::sin(a * 1.3f)));
        }
        r.beginFrame();
        scene->visit();
        r.endFrame();
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        cpu.push_back(ms(t1 - t0));
        whole.push_back(ms(t2 - t0));
        calls = r.drawCallsLastFrame();
    }
    std::printf("sprites  500 from 5 textures, %-11s: %4d draw calls/frame, update+submit median %.3f ms, "
                "with GPU finish %.3f ms (%d frames)\n",
                interleaved ? "interleaved" : "grouped", calls, median(cpu), median(whole), frames);
    scene->release();
    for (Texture2D* t : textures) t->release();
    AutoreleasePool::current().drain();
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
    HeadlessGLContext gl;
    if (!gl.create(768, 1024)) {
        std::fprintf(stderr, "bench_render: no GL context: %s\n", gl.lastError().c_str());
        return 1;
    }
    Texture2D::setContentScaleFactor(1);
    spriteFigures(false, frames);
    spriteFigures(true, frames);
    renderTextureFigures(frames);
    gl.destroy();
    return 0;
}
