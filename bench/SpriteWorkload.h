// SpriteWorkload: the moving sprites the render benches draw, written once so
// that every bench (ours alone, ours beside SFML) draws the same pictures at
// the same places: kPictures flat 48 x 48 pictures, sprite i moving on its
// own curve through a 768 x 1024 frame.
//
//     SpriteWorkload sprites(500, SpriteWorkload::Order::Interleaved);
//     for (int f = 0; f < frames; ++f) {
//         sprites.move(f);
//         r.beginFrame();
//         sprites.scene()->visit();
//         r.endFrame();
//     }
//
// Another engine builds its own sprites from picturePixels, pictureOf and
// position. The timing helpers every bench prints with are here too.
#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Point.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Mesa keeps what it compiles (shaders, and llvmpipe's machine code for
// them) in a cache on disk and hands a program compiled before back as it
// was built. A program first compiled by another process under other
// rasteriser settings (the tests fix llvmpipe's vectors at 128 bits; this
// machine's own are wider) then runs as that code, here about a third
// slower per pixel, while a program never compiled before (the raw
// renderer's, SFML's) is built for this machine. Called before any GL
// context exists, this turns the cache off for the process unless the
// caller chose otherwise, so every program a bench draws with is compiled
// in the run. Returns whether the cache is off.
inline bool compileShadersInThisRun() {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    const char* off = std::getenv("MESA_SHADER_CACHE_DISABLE");
    return off && (std::strcmp(off, "true") == 0 || std::strcmp(off, "1") == 0);
}

// w x h opaque RGBA pixels of one colour.
inline std::vector<uint8_t> flatPixels(uint8_t r, uint8_t g, uint8_t b, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t k = 0; k < px.size(); k += 4) {
        px[k] = r;
        px[k + 1] = g;
        px[k + 2] = b;
        px[k + 3] = 255;
    }
    return px;
}

class SpriteWorkload {
public:
    static constexpr int kPictures = 5;
    static constexpr int kPictureSide = 48;

    // Interleaved: every sprite's picture differs from the one before;
    // grouped: count / kPictures sprites of each picture in a row.
    enum class Order { Grouped, Interleaved };

    static std::vector<uint8_t> picturePixels(int picture) {
        return flatPixels(static_cast<uint8_t>(50 * picture), static_cast<uint8_t>(255 - 40 * picture), 128,
                          kPictureSide, kPictureSide);
    }
    static int pictureOf(int sprite, int count, Order order) {
        return order == Order::Interleaved ? sprite % kPictures : sprite / std::max(1, count / kPictures);
    }
    // Sprite i's centre on frame f, in points from the bottom left.
    static loom::Point position(int sprite, int frame) {
        const float a = 0.01f * frame + 0.37f * sprite;
        return loom::Point(384 + 300 * std::cos(a), 512 + 400 * std::sin(a * 1.3f));
    }

    // Our engine's side: the pictures as textures, the sprites in a scene.
    SpriteWorkload(int count, Order order) {
        for (int i = 0; i < kPictures; ++i) {
            const std::vector<uint8_t> px = picturePixels(i);
            loom::Texture2D* t = loom::Texture2D::createWithPixels(px.data(), kPictureSide, kPictureSide);
            t->retain();
            textures_.push_back(t);
        }
        scene_ = loom::Scene::create();
        scene_->retain();
        for (int i = 0; i < count; ++i) {
            auto* s = loom::Sprite::createWithTexture(textures_[static_cast<size_t>(pictureOf(i, count, order))]);
            scene_->addChild(s);
            sprites_.push_back(s);
        }
        loom::AutoreleasePool::current().drain();
    }
    ~SpriteWorkload() {
        scene_->release();
        for (loom::Texture2D* t : textures_) t->release();
        loom::AutoreleasePool::current().drain();
    }
    SpriteWorkload(const SpriteWorkload&) = delete;
    SpriteWorkload& operator=(const SpriteWorkload&) = delete;

    // Every sprite to its place on frame f.
    void move(int frame) {
        for (size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->setPosition(position(static_cast<int>(i), frame));
    }
    loom::Scene* scene() const { return scene_; }

private:
    std::vector<loom::Texture2D*> textures_;
    loom::Scene* scene_ = nullptr;
    std::vector<loom::Sprite*> sprites_;
};

}  // namespace bench
