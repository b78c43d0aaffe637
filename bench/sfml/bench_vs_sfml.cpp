// The same workloads drawn by our renderer, by SFML three ways and by a
// minimal raw GLES2 renderer of our own, in one process, alternating in
// short rounds so that the machine's load falls on all alike; prints each
// median and our time over each of theirs (below 1: ours is faster).
//
// The sprite rows: N sprites (500, 2,000, 10,000, 50,000) from 5 pictures
// interleaved (every sprite's picture differs from the one before), each
// moved, turned and scaled every frame, into a 768 x 1024 target: 64-px
// pictures drawn about their own size, and 256-px pictures drawn as small
// sprites (a quarter of their size). The fill row: 500 256-px pictures at
// about their full size into a 1080 x 2400 target (a dozen screens of
// pixels), where the cost is the pixels.
//
// The contenders, each finishing its GPU work (glFinish) before the clock
// stops, none waiting for a display:
//  - ours: a scene of sprites, drawn by the renderer as the game draws;
//  - SFML naive: one sf::Sprite drawn at a time;
//  - SFML arrays: one sf::VertexArray of quads per picture, the sprites'
//    corners worked out on the CPU (how SFML's users batch; it draws the
//    pictures one after another, not in the sprites' order);
//  - SFML atlas: the five pictures in one texture, one sf::VertexArray;
//  - raw: one vertex buffer, one atlas texture, one program, one draw per
//    16,383 quads (16-bit indices) - about the least a GLES2 renderer can do,
//    the practical limit.
// "SFML best" is the fastest of SFML's three. All filter linearly and blend
// (ours and raw premultiplied, SFML straight alpha; the pictures are discs
// on transparent corners) into a texture behind a framebuffer of the
// target's size.
//
// Ours and raw draw on a headless EGL context on a thread of their own, SFML
// on its GLX context on the main thread (it needs an X display, e.g. under
// xvfb-run): one thread cannot hold both kinds of context. They take turns,
// never drawing at the same time. Without a display the bench says so and
// stops. Prints figures only; nothing here passes or fails.
//
// Every contender's programs are compiled in the run (Mesa's shader cache
// off, bench::compileShadersInThisRun): a program the cache holds from
// another process may have been built for other rasteriser settings.
//
// Usage: bench_vs_sfml [ROUNDS] [--no-atlas] [--tip] [--only TEXT]. ROUNDS
// (10) scales how many frames and tips each side draws; --no-atlas draws
// ours with every picture from its own texture, without the atlas pages;
// --tip runs the 64 x 64 erasing tip into a 768 x 1024 render texture alone
// (it is short, and noisy on a loaded machine: run it long); --only runs
// the rows whose name holds TEXT (and no tip).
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
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace loom;
using bench::Clock;
using bench::median;
using bench::ms;

namespace {

constexpr int kPictures = 5;

// One row of the table: what is drawn, where.
struct Workload {
    int count;
    int side;          // the pictures' side in pixels
    float drawnScale;  // their drawn size over their own, before the wobble
    int width, height;
};

// Sprite i's place, turn and scale on frame f. Positions in points from the
// bottom left; SFML's y runs down, so it mirrors them.
struct Pose {
    float x, y, degrees, scale;
};

Pose poseOf(const Workload& w, int sprite, int frame) {
    const float a = 0.01f * frame + 0.37f * sprite;
    const float cx = w.width * 0.5f, cy = w.height * 0.5f;
    return Pose{cx + cx * 0.8f * std::cos(a), cy + cy * 0.8f * std::sin(a * 1.3f),
                static_cast<float>((sprite * 7 + frame * 3) % 360),
                w.drawnScale * (0.75f + 0.25f * std::sin(0.05f * frame + sprite))};
}

int pictureOf(int sprite) { return sprite % kPictures; }

// A disc of one colour on transparent corners, as sprites are: every side
// blends (a wholly opaque picture our renderer would draw unblended).
std::vector<uint8_t> picturePixels(int picture, int side) {
    std::vector<uint8_t> px = bench::flatPixels(static_cast<uint8_t>(50 * picture),
                                                static_cast<uint8_t>(255 - 40 * picture), 128, side, side);
    const float r = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy > r * r)
                std::fill_n(&px[(static_cast<size_t>(y) * side + x) * 4], 4, uint8_t{0});
        }
    return px;
}

// The five pictures side by side in one strip (the atlas of SFML's and raw's).
std::vector<uint8_t> stripPixels(int side) {
    std::vector<uint8_t> strip(static_cast<size_t>(side) * kPictures * side * 4);
    for (int p = 0; p < kPictures; ++p) {
        const std::vector<uint8_t> px = picturePixels(p, side);
        for (int y = 0; y < side; ++y)
            std::memcpy(&strip[(static_cast<size_t>(y) * side * kPictures + static_cast<size_t>(p) * side) * 4],
                        &px[static_cast<size_t>(y) * side * 4], static_cast<size_t>(side) * 4);
    }
    return strip;
}

// The four corners of a sprite (bl, br, tr, tl around its centre), y up.
void corners(const Pose& p, float side, float out[8]) {
    const float h = side * p.scale * 0.5f;
    const float c = std::cos(p.degrees * 3.14159265f / 180), s = std::sin(p.degrees * 3.14159265f / 180);
    const float dx[4] = {-h, h, h, -h}, dy[4] = {-h, -h, h, h};
    for (int k = 0; k < 4; ++k) {
        out[2 * k] = p.x + dx[k] * c - dy[k] * s;
        out[2 * k + 1] = p.y + dx[k] * s + dy[k] * c;
    }
}

struct Times {
    std::vector<double> submit, whole;
};

// ---- our engine's thread --------------------------------------------------------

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

// ---- ours -----------------------------------------------------------------------

class OurSprites {
public:
    explicit OurSprites(const Workload& w) : w_(w) {
        for (int i = 0; i < kPictures; ++i) {
            const std::vector<uint8_t> px = picturePixels(i, w.side);
            Texture2D* t = Texture2D::createWithPixels(px.data(), w.side, w.side);
            t->retain();
            textures_.push_back(t);
        }
        scene_ = Scene::create();
        scene_->retain();
        for (int i = 0; i < w.count; ++i) {
            Sprite* s = Sprite::createWithTexture(textures_[static_cast<size_t>(pictureOf(i))]);
            scene_->addChild(s);
            sprites_.push_back(s);
        }
        AutoreleasePool::current().drain();
    }
    ~OurSprites() {
        scene_->release();
        for (Texture2D* t : textures_) t->release();
        AutoreleasePool::current().drain();
    }
    OurSprites(const OurSprites&) = delete;
    OurSprites& operator=(const OurSprites&) = delete;

    void frame(int f, Times& t) {
        for (size_t i = 0; i < sprites_.size(); ++i) {
            const Pose p = poseOf(w_, static_cast<int>(i), f);
            sprites_[i]->setPosition(Point(p.x, p.y));
            sprites_[i]->setRotation(p.degrees);
            sprites_[i]->setScale(p.scale);
        }
        Renderer& r = Renderer::shared();
        const auto t0 = Clock::now();
        r.beginFrame();
        scene_->visit();
        r.endFrame();
        const auto t1 = Clock::now();
        glFinish();
        t.submit.push_back(ms(t1 - t0));
        t.whole.push_back(ms(Clock::now() - t0));
        calls_ = r.drawCallsLastFrame();
    }
    int drawCalls() const { return calls_; }

private:
    Workload w_;
    std::vector<Texture2D*> textures_;
    Scene* scene_ = nullptr;
    std::vector<Sprite*> sprites_;
    int calls_ = 0;
};

// ---- raw GLES2 --------------------------------------------------------------------

GLuint compileShader(GLenum type, const char* src) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

// One program, one atlas texture, one vertex buffer filled every frame, a
// fixed index buffer of quads; draws into the context's framebuffer.
class RawSprites {
public:
    RawSprites(const Workload& w, unsigned int framebuffer) : w_(w), framebuffer_(framebuffer) {
        const char* vs =
            "attribute vec2 a_position; attribute vec2 a_uv; uniform vec2 u_scale; varying vec2 v_uv;\n"
            "void main() { gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0); v_uv = a_uv; }\n";
        const char* fs =
            "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n"
            "varying vec2 v_uv; uniform sampler2D u_texture;\n"
            "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";
        program_ = glCreateProgram();
        const GLuint v = compileShader(GL_VERTEX_SHADER, vs), f = compileShader(GL_FRAGMENT_SHADER, fs);
        glAttachShader(program_, v);
        glAttachShader(program_, f);
        glBindAttribLocation(program_, 0, "a_position");
        glBindAttribLocation(program_, 1, "a_uv");
        glLinkProgram(program_);
        glDeleteShader(v);
        glDeleteShader(f);
        uScale_ = glGetUniformLocation(program_, "u_scale");

        const std::vector<uint8_t> strip = stripPixels(w.side);
        glGenTextures(1, &texture_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w.side * kPictures, w.side, 0, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        std::vector<uint16_t> indices(static_cast<size_t>(kQuadsPerDraw) * 6);
        for (int q = 0; q < kQuadsPerDraw; ++q) {
            const auto b = static_cast<uint16_t>(q * 4);
            const uint16_t six[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                     b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
            std::copy(six, six + 6, &indices[static_cast<size_t>(q) * 6]);
        }
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_STATIC_DRAW);
        vertices_.resize(static_cast<size_t>(w.count) * 16);
    }
    ~RawSprites() {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteTextures(1, &texture_);
        glDeleteProgram(program_);
        Renderer::shared().invalidateStateCache();
    }
    RawSprites(const RawSprites&) = delete;
    RawSprites& operator=(const RawSprites&) = delete;

    void frame(int f, Times& t) {
        const auto t0 = Clock::now();
        for (int i = 0; i < w_.count; ++i) {
            float c[8];
            corners(poseOf(w_, i, f), static_cast<float>(w_.side), c);
            const float u0 = static_cast<float>(pictureOf(i)) / kPictures, u1 = u0 + 1.0f / kPictures;
            const float uv[8] = {u0, 1, u1, 1, u1, 0, u0, 0};
            float* out = &vertices_[static_cast<size_t>(i) * 16];
            for (int k = 0; k < 4; ++k) {
                out[4 * k] = c[2 * k];
                out[4 * k + 1] = c[2 * k + 1];
                out[4 * k + 2] = uv[2 * k];
                out[4 * k + 3] = uv[2 * k + 1];
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, w_.width, w_.height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glUniform2f(uScale_, 2.0f / w_.width, 2.0f / w_.height);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        for (GLuint a = 2; a < 4; ++a) glDisableVertexAttribArray(a);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        for (int first = 0; first < w_.count; first += kQuadsPerDraw) {
            const auto offset = static_cast<size_t>(first) * 16 * sizeof(float);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(offset));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(offset + 8));
            const int quads = std::min(kQuadsPerDraw, w_.count - first);
            glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        }
        const auto t1 = Clock::now();
        glFinish();
        t.submit.push_back(ms(t1 - t0));
        t.whole.push_back(ms(Clock::now() - t0));
    }

private:
    static constexpr int kQuadsPerDraw = 16383;
    Workload w_;
    unsigned int framebuffer_;
    GLuint program_ = 0, texture_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint uScale_ = -1;
    std::vector<float> vertices_;
};

// ---- SFML -------------------------------------------------------------------------

// The three ways on one target; `way` says which a frame uses.
class SfmlSprites {
public:
    enum Way { Naive, ArrayPerPicture, Atlas, WayCount };

    bool init(const Workload& w) {
        w_ = w;
        if (!target_.create(static_cast<unsigned>(w.width), static_cast<unsigned>(w.height))) return false;
        textures_.resize(kPictures);
        for (int i = 0; i < kPictures; ++i) {
            const std::vector<uint8_t> px = picturePixels(i, w.side);
            sf::Image img;
            img.create(static_cast<unsigned>(w.side), static_cast<unsigned>(w.side), px.data());
            textures_[static_cast<size_t>(i)].loadFromImage(img);
            textures_[static_cast<size_t>(i)].setSmooth(true);
        }
        const std::vector<uint8_t> strip = stripPixels(w.side);
        sf::Image stripImage;
        stripImage.create(static_cast<unsigned>(w.side * kPictures), static_cast<unsigned>(w.side), strip.data());
        atlas_.loadFromImage(stripImage);
        atlas_.setSmooth(true);
        for (int i = 0; i < w.count; ++i) {
            sf::Sprite s(textures_[static_cast<size_t>(pictureOf(i))]);
            s.setOrigin(w.side / 2.0f, w.side / 2.0f);
            sprites_.push_back(s);
        }
        arrays_.assign(kPictures, sf::VertexArray(sf::Quads));
        atlasArray_ = sf::VertexArray(sf::Quads);
        return true;
    }

    void frame(Way way, int f, Times& t) {
        const auto t0 = Clock::now();
        target_.setActive(true);
        target_.clear(sf::Color::Black);
        if (way == Naive) {
            for (size_t i = 0; i < sprites_.size(); ++i) {
                const Pose p = poseOf(w_, static_cast<int>(i), f);
                sprites_[i].setPosition(p.x, static_cast<float>(w_.height) - p.y);
                sprites_[i].setRotation(-p.degrees);
                sprites_[i].setScale(p.scale, p.scale);
                target_.draw(sprites_[i]);
            }
        } else {
            for (auto& a : arrays_) a.clear();
            atlasArray_.clear();
            const float side = static_cast<float>(w_.side);
            for (int i = 0; i < w_.count; ++i) {
                float c[8];
                corners(poseOf(w_, i, f), side, c);
                const int pic = pictureOf(i);
                const float u0 = way == Atlas ? side * static_cast<float>(pic) : 0;
                const float uv[8] = {u0, side, u0 + side, side, u0 + side, 0, u0, 0};
                sf::VertexArray& into = way == Atlas ? atlasArray_ : arrays_[static_cast<size_t>(pic)];
                for (int k = 0; k < 4; ++k)
                    into.append(sf::Vertex(sf::Vector2f(c[2 * k], static_cast<float>(w_.height) - c[2 * k + 1]),
                                           sf::Vector2f(uv[2 * k], uv[2 * k + 1])));
            }
            if (way == Atlas) {
                target_.draw(atlasArray_, sf::RenderStates(&atlas_));
            } else {
                for (int p = 0; p < kPictures; ++p)
                    target_.draw(arrays_[static_cast<size_t>(p)], sf::RenderStates(&textures_[static_cast<size_t>(p)]));
            }
        }
        target_.display();
        const auto t1 = Clock::now();
        glFinish();
        t.submit.push_back(ms(t1 - t0));
        t.whole.push_back(ms(Clock::now() - t0));
    }

private:
    Workload w_{};
    sf::RenderTexture target_;
    std::vector<sf::Texture> textures_;
    sf::Texture atlas_;
    std::vector<sf::Sprite> sprites_;
    std::vector<sf::VertexArray> arrays_;
    sf::VertexArray atlasArray_;
};

// ---- the run -----------------------------------------------------------------------

const char* const kNames[] = {"ours", "SFML naive", "SFML arrays", "SFML atlas", "raw"};
constexpr int kContenders = 5;

struct RowResult {
    double whole[kContenders] = {};
    double submit[kContenders] = {};
    int ourCalls = 0;
};

// One row: every contender draws framesPerRound frames in turn, for
// `rounds` rounds; who starts a round rotates, since the one that starts pays
// for waking up after the others.
RowResult runRow(EngineThread& engine, const Workload& w, int rounds, int framesPerRound, unsigned int framebuffer) {
    RowResult out;
    std::unique_ptr<OurSprites> ours;
    std::unique_ptr<RawSprites> raw;
    engine.run([&] {
        Renderer::shared().setViewSize(Size(static_cast<float>(w.width), static_cast<float>(w.height)));
        Renderer::shared().setViewport(0, 0, w.width, w.height);
        ours = std::make_unique<OurSprites>(w);
        raw = std::make_unique<RawSprites>(w, framebuffer);
    });
    SfmlSprites theirs;
    if (!theirs.init(w)) {
        std::printf("SFML render texture failed\n");
        return out;
    }
    Times times[kContenders];
    int f = 0;
    auto play = [&](int who) {
        if (who == 0) {
            engine.run([&] {
                for (int k = 0; k < framesPerRound; ++k) ours->frame(f + k, times[0]);
            });
        } else if (who == 4) {
            engine.run([&] {
                for (int k = 0; k < framesPerRound; ++k) raw->frame(f + k, times[4]);
                Renderer::shared().invalidateStateCache();
            });
        } else {
            for (int k = 0; k < framesPerRound; ++k)
                theirs.frame(static_cast<SfmlSprites::Way>(who - 1), f + k, times[who]);
        }
    };
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < kContenders; ++k) play((r + k) % kContenders);
        f += framesPerRound;
    }
    engine.run([&] {
        out.ourCalls = ours->drawCalls();
        ours.reset();
        raw.reset();
    });
    for (int k = 0; k < kContenders; ++k) {
        out.whole[k] = median(times[k].whole);
        out.submit[k] = median(times[k].submit);
    }
    return out;
}

void printHeader() {
    std::printf("%-34s %8s %8s %8s %8s %8s | %7s %7s %7s | %6s %6s\n", "row (whole frame, GPU finished; ms)",
                kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], "/naive", "/best", "/raw", "calls",
                "cpu/raw");
}

void printRow(const std::string& name, const RowResult& r) {
    const double best = std::min({r.whole[1], r.whole[2], r.whole[3]});
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("%-34s %8.3f %8.3f %8.3f %8.3f %8.3f | %7.2f %7.2f %7.2f | %6d %6.2f\n", name.c_str(), r.whole[0],
                r.whole[1], r.whole[2], r.whole[3], r.whole[4], ratio(r.whole[0], r.whole[1]), ratio(r.whole[0], best),
                ratio(r.whole[0], r.whole[4]), r.ourCalls, ratio(r.submit[0], r.submit[4]));
    std::fflush(stdout);
}

void spriteTable(EngineThread& engine, HeadlessGLContext& gl, int rounds, const std::string& only) {
    struct Row {
        std::string name;
        Workload w;
    };
    std::vector<Row> rows;
    for (int side : {64, 256})
        for (int count : {500, 2000, 10000, 50000})
            rows.push_back({std::to_string(count) + " x " + std::to_string(side) + " px" +
                                (side == 256 ? " drawn small" : ""),
                            Workload{count, side, side == 256 ? 0.25f : 1.0f, 768, 1024}});
    rows.push_back({"fill: 500 x 256 px at 1080x2400", Workload{500, 256, 1.0f, 1080, 2400}});
    std::printf("sprites moved, turned and scaled every frame, 5 pictures interleaved; ours/raw on one EGL context\n");
    printHeader();
    int width = 0, height = 0;
    for (const Row& row : rows) {
        if (row.name.find(only) == std::string::npos) continue;
        unsigned int framebuffer = 0;
        engine.run([&] {
            if (row.w.width != width || row.w.height != height) {
                if (width) gl.destroy();
                gl.create(row.w.width, row.w.height);
                Texture2D::setContentScaleFactor(1);
                width = row.w.width;
                height = row.w.height;
            }
            framebuffer = gl.framebuffer();
        });
        const int frames = row.w.count >= 10000 ? 1 : row.w.count >= 2000 ? 2 : 4;
        printRow(row.name, runRow(engine, row.w, rounds * 2, frames, framebuffer));
    }
    std::printf("/naive, /best, /raw: ours over SFML naive, over SFML's fastest way, over raw; calls: ours per frame;"
                " cpu/raw: our submission CPU over raw's\n");
}

void ratioLine(const char* what, double ours, double theirs, const char* unit = "ms") {
    std::printf("  %-34s ours %8.3f %s   SFML %8.3f %s   ratio %.2f\n", what, ours, unit, theirs, unit,
                theirs > 0 ? ours / theirs : 0.0);
}

void tipRounds(EngineThread& engine, int rounds, int drawsPerRound) {
    const std::vector<uint8_t> tipPx = bench::flatPixels(255, 255, 255, 64, 64);
    RenderTexture* rt = nullptr;
    Texture2D* tipTex = nullptr;
    Sprite* tip = nullptr;
    engine.run([&] {
        rt = RenderTexture::create(768, 1024);
        rt->retain();
        rt->clear(0.8f, 0.4f, 0.2f, 1);
        tipTex = Texture2D::createWithPixels(tipPx.data(), 64, 64);
        tipTex->retain();
        tip = Sprite::createWithTexture(tipTex);
        tip->setBlendFunc(BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        tip->retain();
    });

    sf::RenderTexture target;
    if (!target.create(768, 1024)) {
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
    for (int r = 0; r < rounds; ++r) {
        const int i = r * drawsPerRound;
        auto ours = [&] {
            engine.run([&] {
                for (int k = 0; k < drawsPerRound; ++k) {
                    tip->setPosition(Point(static_cast<float>(32 + ((i + k) * 37) % 700),
                                           static_cast<float>(32 + ((i + k) * 53) % 960)));
                    const auto t0 = Clock::now();
                    rt->drawNode(tip);
                    glFinish();
                    a.push_back(ms(Clock::now() - t0));
                }
            });
        };
        auto theirs = [&] {
            for (int k = 0; k < drawsPerRound; ++k) {
                sfTip.setPosition(static_cast<float>(32 + ((i + k) * 37) % 700),
                                  static_cast<float>(32 + ((i + k) * 53) % 960));
                const auto t0 = Clock::now();
                target.setActive(true);
                target.draw(sfTip, sf::RenderStates(erase));
                target.display();
                glFinish();
                b.push_back(ms(Clock::now() - t0));
            }
        };
        if (r % 2 == 0) {
            ours();
            theirs();
        } else {
            theirs();
            ours();
        }
    }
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
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--no-atlas") == 0)
            atlas = false;
        else if (std::strcmp(argv[i], "--tip") == 0)
            tipOnly = true;
        else
            rounds = std::max(2, std::atoi(argv[i]));
    }
    const bool fresh = bench::compileShadersInThisRun();
    if (!std::getenv("DISPLAY")) {
        std::printf("bench_vs_sfml: SFML needs an X display (run it under xvfb-run); skipped\n");
        return 0;
    }
    HeadlessGLContext gl;
    bool ok = false;
    EngineThread engine;
    engine.run([&] {
        ok = gl.create(768, 1024);
        Texture2D::setContentScaleFactor(1);
        Renderer::shared().setSpriteAtlasEnabled(atlas);
    });
    if (!ok) {
        std::fprintf(stderr, "bench_vs_sfml: no GL context: %s\n", gl.lastError().c_str());
        return 1;
    }
    std::printf("%u hardware threads; %s\n", std::thread::hardware_concurrency(),
                std::getenv("LP_NUM_THREADS") ? (std::string("LP_NUM_THREADS=") + std::getenv("LP_NUM_THREADS")).c_str()
                                              : "LP_NUM_THREADS unset");
    std::printf("%s\n", fresh ? "every program compiled in this run (Mesa's shader cache off)"
                              : "Mesa's shader cache on: programs may come from another run");
    if (!atlas) std::printf("ours without the atlas pages: each picture its own texture\n");
    if (!tipOnly) {
        engine.run([&] { gl.destroy(); });
        spriteTable(engine, gl, rounds, only);
        engine.run([&] {
            gl.destroy();
            gl.create(768, 1024);
        });
    }
    if (only.empty()) tipRounds(engine, rounds * 6, 5);
    engine.run([&] { gl.destroy(); });
    return 0;
}
