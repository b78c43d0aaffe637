// The same workloads drawn by our renderer and by SFML, in one process,
// alternating in short rounds so that the machine's load falls on both
// alike; prints each median and our time over SFML's (below 1: ours is
// faster).
//
//  - N sprites (500, 2,000, 10,000) from 5 textures interleaved (every
//    sprite's texture differs from the one before), each moved every frame,
//    into a 768 x 1024 target: the CPU time of submitting the frame's
//    drawing, and the whole frame with the GPU work finished;
//  - a 64 x 64 erasing tip drawn into a 768 x 1024 render texture, with the
//    GPU work finished.
//
// Both use linear filtering, blend each sprite's pixels once (ours
// premultiplied, SFML straight alpha), draw into a 768 x 1024 texture
// behind a framebuffer, and finish the GPU work with glFinish before the
// clock stops; neither waits for a display. Ours draws on a headless EGL context on a
// thread of its own, SFML on its GLX context on the main thread (it needs an
// X display, e.g. under xvfb-run): one thread cannot hold both kinds of
// context. The two take turns, never drawing at the same time. Without a
// display the bench says so and stops. Prints figures only; nothing here passes or fails.
//
// Usage: bench_vs_sfml [ROUNDS] [--no-atlas] [--tip]. ROUNDS (10) scales how
// many frames and tips each side draws; --no-atlas draws ours with every
// picture from its own texture (several bound at once, chosen per vertex),
// without the atlas page that small pictures otherwise share; --tip runs
// the tip alone (it is short, and noisy on a loaded machine: run it long).
#include "bench/SpriteWorkload.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/headless/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SFML/Graphics.hpp>
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace loom;
using bench::Clock;
using bench::median;
using bench::ms;
using bench::SpriteWorkload;

namespace {

constexpr int kW = 768, kH = 1024;
constexpr int kTextures = SpriteWorkload::kPictures, kPictureSize = SpriteWorkload::kPictureSide;
constexpr SpriteWorkload::Order kOrder = SpriteWorkload::Order::Interleaved;

struct Times {
    std::vector<double> submit, whole;
};

// ---- our engine, on its own thread ---------------------------------------------

// Runs each job on one thread that keeps our GL context current; run()
// returns when the job is done.
class EngineThread {
public:
    EngineThread() : thread_([this] { loop(); }) {}
    ~EngineThread() {
        run([this] { quit_ = true; });
        thread_.join();
    }
    void run(std::function<void()> job) {
        std::unique_lock<std::mutex> lock(mutex_);
        job_ = std::move(job);
        done_ = false;
        wake_.notify_all();
        wake_.wait(lock, [this] { return done_; });
    }

private:
    void loop() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!quit_) {
            wake_.wait(lock, [this] { return static_cast<bool>(job_); });
            std::function<void()> job = std::move(job_);
            job_ = nullptr;
            job();
            done_ = true;
            wake_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> job_;
    bool done_ = true;
    bool quit_ = false;
    std::thread thread_;
};

struct OurSprites {
    SpriteWorkload sprites;

    explicit OurSprites(int count) : sprites(count, kOrder) {}
    int frame(int f, Times& t) {
        sprites.move(f);
        Renderer& r = Renderer::shared();
        auto t0 = Clock::now();
        r.beginFrame();
        sprites.scene()->visit();
        r.endFrame();
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        t.submit.push_back(ms(t1 - t0));
        t.whole.push_back(ms(t2 - t0));
        return r.drawCallsLastFrame();
    }
};

// ---- SFML -------------------------------------------------------------------

struct SfmlSprites {
    sf::RenderTexture target;
    std::vector<sf::Texture> textures;
    std::vector<sf::Sprite> sprites;

    bool init(int count) {
        if (!target.create(kW, kH)) return false;
        textures.resize(kTextures);
        for (int i = 0; i < kTextures; ++i) {
            const std::vector<uint8_t> px = SpriteWorkload::picturePixels(i);
            sf::Image img;
            img.create(kPictureSize, kPictureSize, px.data());
            textures[static_cast<size_t>(i)].loadFromImage(img);
            textures[static_cast<size_t>(i)].setSmooth(true);
        }
        for (int i = 0; i < count; ++i) {
            sf::Sprite s(textures[static_cast<size_t>(SpriteWorkload::pictureOf(i, count, kOrder))]);
            s.setOrigin(kPictureSize / 2.0f, kPictureSize / 2.0f);
            sprites.push_back(s);
        }
        return true;
    }
    void frame(int f, Times& t) {
        for (size_t i = 0; i < sprites.size(); ++i) {
            const Point p = SpriteWorkload::position(static_cast<int>(i), f);
            sprites[i].setPosition(p.x, kH - p.y);
        }
        auto t0 = Clock::now();
        target.setActive(true);
        target.clear(sf::Color::Black);
        for (const sf::Sprite& s : sprites) target.draw(s);
        target.display();
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        t.submit.push_back(ms(t1 - t0));
        t.whole.push_back(ms(t2 - t0));
    }
};

void ratioLine(const char* what, double ours, double theirs, const char* unit = "ms") {
    std::printf("  %-34s ours %8.3f %s   SFML %8.3f %s   ratio %.2f\n", what, ours, unit, theirs, unit,
                theirs > 0 ? ours / theirs : 0.0);
}

// Runs both sides' rounds in turn; who goes first alternates too, since the
// side that starts a round pays for waking up after the other.
template <class Ours, class Theirs, class Next>
void alternateRounds(int rounds, Ours& ours, Theirs& theirs, Next next) {
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            ours();
            theirs();
        } else {
            theirs();
            ours();
        }
        next();
    }
}

void spriteRounds(EngineThread& engine, int count, int rounds, int framesPerRound) {
    OurSprites* ours = nullptr;
    engine.run([&] { ours = new OurSprites(count); });
    SfmlSprites theirs;
    if (!theirs.init(count)) {
        std::printf("SFML render texture failed\n");
        return;
    }
    Times a, b;
    int calls = 0, f = 0;
    auto oursRound = [&] {
        engine.run([&] {
            for (int k = 0; k < framesPerRound; ++k) calls = ours->frame(f + k, a);
        });
    };
    auto theirRound = [&] {
        for (int k = 0; k < framesPerRound; ++k) theirs.frame(f + k, b);
    };
    alternateRounds(rounds, oursRound, theirRound, [&] { f += framesPerRound; });
    engine.run([&] { delete ours; });
    std::printf("%d sprites from %d interleaved textures (ours: %d draw calls/frame; SFML: one a sprite), "
                "%d frames each:\n",
                count, kTextures, calls, rounds * framesPerRound);
    ratioLine("submission CPU per frame", median(a.submit), median(b.submit));
    ratioLine("whole frame with GPU finish", median(a.whole), median(b.whole));
    ratioLine("submission CPU per sprite", 1000 * median(a.submit) / count, 1000 * median(b.submit) / count, "us");
}

void tipRounds(EngineThread& engine, int rounds, int drawsPerRound) {
    const std::vector<uint8_t> tipPx = bench::flatPixels(255, 255, 255, 64, 64);
    RenderTexture* rt = nullptr;
    Texture2D* tipTex = nullptr;
    Sprite* tip = nullptr;
    engine.run([&] {
        rt = RenderTexture::create(kW, kH);
        rt->retain();
        rt->clear(0.8f, 0.4f, 0.2f, 1);
        tipTex = Texture2D::createWithPixels(tipPx.data(), 64, 64);
        tipTex->retain();
        tip = Sprite::createWithTexture(tipTex);
        tip->setBlendFunc(BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        tip->retain();
    });

    sf::RenderTexture target;
    if (!target.create(kW, kH)) {
        std::printf("SFML render texture failed\n");
        return;
    }
    target.clear(sf::Color(204, 102, 51));
    target.display();
    sf::Image tipImg;
    tipImg.create(64, 64, tipPx.data());
    sf::Texture sfTipTex;
    sfTipTex.loadFromImage(tipImg);
    sfTipTex.setSmooth(true);
    sf::Sprite sfTip(sfTipTex);
    sfTip.setOrigin(32, 32);
    const sf::BlendMode erase(sf::BlendMode::Zero, sf::BlendMode::OneMinusSrcAlpha);

    std::vector<double> a, b;
    int i = 0;
    auto oursRound = [&] {
        engine.run([&] {
            for (int k = 0; k < drawsPerRound; ++k) {
                tip->setPosition(Point(static_cast<float>(32 + ((i + k) * 37) % 700),
                                       static_cast<float>(32 + ((i + k) * 53) % 960)));
                auto t0 = Clock::now();
                rt->drawNode(tip);
                glFinish();
                a.push_back(ms(Clock::now() - t0));
            }
        });
    };
    auto theirRound = [&] {
        for (int k = 0; k < drawsPerRound; ++k) {
            sfTip.setPosition(static_cast<float>(32 + ((i + k) * 37) % 700),
                              static_cast<float>(32 + ((i + k) * 53) % 960));
            auto t0 = Clock::now();
            target.setActive(true);
            target.draw(sfTip, sf::RenderStates(erase));
            target.display();
            glFinish();
            b.push_back(ms(Clock::now() - t0));
        }
    };
    alternateRounds(rounds, oursRound, theirRound, [&] { i += drawsPerRound; });
    std::printf("64 x 64 erasing tip into a 768 x 1024 render texture, %d draws each:\n", rounds * drawsPerRound);
    ratioLine("per tip with GPU finish", median(a), median(b));
    engine.run([&] {
        tip->release();
        tipTex->release();
        rt->release();
        AutoreleasePool::current().drain();
    });
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 10;
    bool atlas = true, tipOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-atlas") == 0)
            atlas = false;
        else if (std::strcmp(argv[i], "--tip") == 0)
            tipOnly = true;
        else
            rounds = std::max(2, std::atoi(argv[i]));
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("bench_vs_sfml: SFML needs an X display (run it under xvfb-run); skipped\n");
        return 0;
    }
    HeadlessGLContext gl;
    bool ok = false;
    EngineThread engine;
    engine.run([&] {
        ok = gl.create(kW, kH);
        Texture2D::setContentScaleFactor(1);
        Renderer::shared().setViewSize(Size(kW, kH));
        Renderer::shared().setSpriteAtlasEnabled(atlas);
    });
    if (!ok) {
        std::fprintf(stderr, "bench_vs_sfml: no GL context: %s\n", gl.lastError().c_str());
        return 1;
    }
    if (!atlas) std::printf("ours without the atlas page: each picture its own texture, several bound at once\n");
    // Short rounds, many of them: a burst of load on the shared machine
    // falls on both engines alike.
    if (!tipOnly)
        for (int count : {500, 2000, 10000}) spriteRounds(engine, count, rounds * 5, count >= 10000 ? 1 : 4);
    tipRounds(engine, rounds * 6, 5);
    engine.run([&] { gl.destroy(); });
    return 0;
}
