#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticlePlist.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>


namespace loom {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Ranges a particle file's numbers are held to: wide enough for any effect
// a designer makes, narrow enough that the simulation stays finite.
constexpr float kAngleRange = 36000;     // degrees, a hundred turns
constexpr float kLengthRange = 100000;   // points
constexpr float kSizeRange = 10000;      // points
constexpr float kTimeRange = 100000;     // seconds
constexpr float kRateRange = 100000;     // per second

Color4F readColor(const ParticlePlist& p, const std::string& prefix, float lo) {
    return {p.number(prefix + "Red", 0, lo, 1), p.number(prefix + "Green", 0, lo, 1),
            p.number(prefix + "Blue", 0, lo, 1), p.number(prefix + "Alpha", 0, lo, 1)};
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    if (!p->initWithFile(plistFile)) {
        // An emitter that emits nothing stands in, so game code can go on.
        delete p;
        p = new ParticleSystem();
        if (!p->initWithTotalParticles(1)) {
            delete p;
            return nullptr;
        }
        p->emissionRate_ = 0;
        p->active_ = false;
    }
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* p = new ParticleSystem();
    return finishCreate(p, p->initWithTotalParticles(count));
}

ParticleSystem::~ParticleSystem() { releaseAndClear(texture_); }

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    if (count <= 0) return false;
    if (count > kMaxParticles) {
        log("particle system of %d particles clamped to %d", count, kMaxParticles);
        count = kMaxParticles;
    }
    // The emitter is a point: its position is where particles start.
    ignoreAnchorPointForPosition(true);
    setContentSize(Size());
    totalParticles_ = count;
    particles_.reserve(static_cast<size_t>(count));
    active_ = true;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string full = resolveResourcePath(plistFile, true);
    if (full.empty()) return false;  // FileUtils has reported it
    ParticlePlist plist;
    if (!plist.loadFile(full)) {
        log("cannot read particle file %s: %s", plistFile.c_str(), plist.lastError().c_str());
        return false;
    }
    std::string dir;
    size_t slash = plistFile.find_last_of('/');
    if (slash != std::string::npos) dir = plistFile.substr(0, slash + 1);
    return initWithPlist(plist, dir);
}

bool ParticleSystem::initWithPlist(const ParticlePlist& p, const std::string& plistDirectory) {
    int maxParticles = p.integer("maxParticles", 0, 0, kMaxParticles);
    if (!initWithTotalParticles(maxParticles)) {
        log("particle definition without particles (maxParticles %d)", maxParticles);
        return false;
    }
    duration_ = p.number("duration", kDurationInfinity, kDurationInfinity, kTimeRange);
    angle_ = p.number("angle", 0, -kAngleRange, kAngleRange);
    angleVar_ = p.number("angleVariance", 0, -kAngleRange, kAngleRange);
    life_ = p.number("particleLifespan", 0, 0, kTimeRange);
    lifeVar_ = p.number("particleLifespanVariance", 0, -kTimeRange, kTimeRange);
    emissionRate_ = p.has("emissionRate") ? p.number("emissionRate", 0, 0, kRateRange)
                    : life_ > 0 ? totalParticles_ / life_ : static_cast<float>(totalParticles_);

    startSize_ = p.number("startParticleSize", 0, 0, kSizeRange);
    startSizeVar_ = p.number("startParticleSizeVariance", 0, -kSizeRange, kSizeRange);
    endSize_ = p.number("finishParticleSize", kStartSizeEqualToEndSize, kStartSizeEqualToEndSize, kSizeRange);
    endSizeVar_ = p.number("finishParticleSizeVariance", 0, -kSizeRange, kSizeRange);
    startColor_ = readColor(p, "startColor", 0);
    startColorVar_ = readColor(p, "startColorVariance", -1);
    endColor_ = readColor(p, "finishColor", 0);
    endColorVar_ = readColor(p, "finishColorVariance", -1);
    startSpin_ = p.number("rotationStart", 0, -kAngleRange, kAngleRange);
    startSpinVar_ = p.number("rotationStartVariance", 0, -kAngleRange, kAngleRange);
    endSpin_ = p.number("rotationEnd", 0, -kAngleRange, kAngleRange);
    endSpinVar_ = p.number("rotationEndVariance", 0, -kAngleRange, kAngleRange);
    posVar_ = Point(p.number("sourcePositionVariancex", 0, -kLengthRange, kLengthRange), p.number("sourcePositionVariancey", 0, -kLengthRange, kLengthRange));
    if (p.has("sourcePositionx") || p.has("sourcePositiony"))
        setPosition(Point(p.number("sourcePositionx", 0, -kLengthRange, kLengthRange), p.number("sourcePositiony", 0, -kLengthRange, kLengthRange)));

    mode_ = p.integer("emitterType", 0, 0, 1) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    gravity_ = Point(p.number("gravityx", 0, -kLengthRange, kLengthRange), p.number("gravityy", 0, -kLengthRange, kLengthRange));
    speed_ = p.number("speed", 0, -kLengthRange, kLengthRange);
    speedVar_ = p.number("speedVariance", 0, -kLengthRange, kLengthRange);
    radialAccel_ = p.number("radialAcceleration", 0, -kLengthRange, kLengthRange);
    radialAccelVar_ = p.number("radialAccelVariance", 0, -kLengthRange, kLengthRange);
    tangentialAccel_ = p.number("tangentialAcceleration", 0, -kLengthRange, kLengthRange);
    tangentialAccelVar_ = p.number("tangentialAccelVariance", 0, -kLengthRange, kLengthRange);
    startRadius_ = p.number("maxRadius", 0, -kLengthRange, kLengthRange);
    startRadiusVar_ = p.number("maxRadiusVariance", 0, -kLengthRange, kLengthRange);
    endRadius_ = p.number("minRadius", 0, -kLengthRange, kLengthRange);
    endRadiusVar_ = p.number("minRadiusVariance", 0, -kLengthRange, kLengthRange);
    rotatePerSecond_ = p.number("rotatePerSecond", 0, -kAngleRange, kAngleRange);
    rotatePerSecondVar_ = p.number("rotatePerSecondVariance", 0, -kAngleRange, kAngleRange);

    BlendFunc b;
    b.src = static_cast<unsigned int>(p.integer("blendFuncSource", GL_ONE, 0, 0xFFFF));
    b.dst = static_cast<unsigned int>(p.integer("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA, 0, 0xFFFF));
    setBlendFunc(b);

    std::string tex = p.text("textureFileName");
    if (!tex.empty()) {
        // Beside the plist first, then as a path below the resource directory.
        std::string beside = plistDirectory + tex;
        Texture2D* t = nullptr;
        if (!plistDirectory.empty() && !resolveResourcePath(beside, false).empty()) t = TextureCache::shared().addImage(beside);
        if (!t) t = TextureCache::shared().addImage(tex);
        if (t) setTexture(t);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(texture_, texture); }

void ParticleSystem::setBlendFunc(const BlendFunc& b) {
    blend_ = b;
    if (blend_.src == GL_SRC_ALPHA) blend_.src = GL_ONE;
}

void ParticleSystem::setTotalParticles(int n) {
    if (n <= 0) return;
    n = std::min(n, kMaxParticles);
    totalParticles_ = n;
    if (static_cast<int>(particles_.size()) > n) particles_.resize(static_cast<size_t>(n));
}

// ---------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

float ParticleSystem::random11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
}

void ParticleSystem::initParticle(Particle& p) {
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    const float ttl = std::max(p.timeToLive, 1e-6f);

    p.pos = Point(posVar_.x * random11(), posVar_.y * random11());
    if (positionType_ == PositionType::Free)
        p.origin = nodeToWorldTransform().apply(Point());
    else if (positionType_ == PositionType::Relative)
        p.origin = nodeToParentTransform().apply(Point());
    else
        p.origin = Point();

    Color4F s{clamp01(startColor_.r + startColorVar_.r * random11()),
              clamp01(startColor_.g + startColorVar_.g * random11()),
              clamp01(startColor_.b + startColorVar_.b * random11()),
              clamp01(startColor_.a + startColorVar_.a * random11())};
    Color4F e{clamp01(endColor_.r + endColorVar_.r * random11()), clamp01(endColor_.g + endColorVar_.g * random11()),
              clamp01(endColor_.b + endColorVar_.b * random11()), clamp01(endColor_.a + endColorVar_.a * random11())};
    p.color = s;
    p.deltaColor = {(e.r - s.r) / ttl, (e.g - s.g) / ttl, (e.b - s.b) / ttl, (e.a - s.a) / ttl};

    float startSize = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    p.size = startSize;
    if (endSize_ == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random11());
        p.deltaSize = (endSize - startSize) / ttl;
    }

    float startSpin = startSpin_ + startSpinVar_ * random11();
    float endSpin = endSpin_ + endSpinVar_ * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    float a = (angle_ + angleVar_ * random11()) * kDegToRad;
    if (mode_ == EmitterMode::Gravity) {
        float sp = speed_ + speedVar_ * random11();
        p.dir = Point(std::cos(a) * sp, std::sin(a) * sp);
        p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    } else {
        float startRadius = startRadius_ + startRadiusVar_ * random11();
        float endRadius = endRadius_ == kStartRadiusEqualToEndRadius ? startRadius
                                                                     : endRadius_ + endRadiusVar_ * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / ttl;
        p.angle = a;
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * random11()) * kDegToRad;
        p.pos = Point(-std::cos(a) * startRadius, -std::sin(a) * startRadius);
    }
}

void ParticleSystem::addParticle() {
    if (isFull()) return;
    particles_.emplace_back();
    initParticle(particles_.back());
}

void ParticleSystem::update(float dt) {
    if (dt < 0) dt = 0;
    if (active_ && emissionRate_ > 0) {
        const float rate = 1.0f / emissionRate_;
        if (!isFull()) emitCounter_ += dt;
        while (!isFull() && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (mode_ == EmitterMode::Gravity) {
            Point radial;
            float len = p.pos.length();
            if (len > 0) radial = p.pos / len;
            Point tangential(-radial.y, radial.x);
            Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        if (alive != i) particles_[alive] = p;
        ++alive;
    }
    particles_.resize(alive);

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

ParticleSystem::Placement ParticleSystem::placementIn(const AffineTransform& nodeToWorld) const {
    Placement at;
    at.world = nodeToWorld;
    at.linear = nodeToWorld;
    at.linear.tx = at.linear.ty = 0;
    if (positionType_ == PositionType::Relative) at.parentToWorld = nodeToParentTransform().inverted().concat(nodeToWorld);
    at.nodeLinear = nodeToParentTransform();
    at.nodeLinear.tx = at.nodeLinear.ty = 0;
    return at;
}

void ParticleSystem::cornersOf(const Particle& p, const Placement& at, Point corners[4]) const {
    Point center;
    switch (positionType_) {
        case PositionType::Grouped: center = at.world.apply(p.pos); break;
        case PositionType::Free: center = p.origin + at.linear.apply(p.pos); break;
        case PositionType::Relative: center = at.parentToWorld.apply(p.origin + at.nodeLinear.apply(p.pos)); break;
    }
    const float h = p.size / 2;
    const float r = -p.rotation * kDegToRad;  // clockwise degrees
    const float c = std::cos(r), s = std::sin(r);
    auto corner = [&](float x, float y) { return center + at.linear.apply(Point(x * c - y * s, x * s + y * c)); };
    corners[0] = corner(-h, -h);  // bottom left
    corners[1] = corner(h, -h);   // bottom right
    corners[2] = corner(-h, h);   // top left
    corners[3] = corner(h, h);    // top right
}

Rect ParticleSystem::drawnBounds(const AffineTransform& nodeToWorld) const {
    if (!texture_ || particles_.empty()) return Rect();
    const Placement at = placementIn(nodeToWorld);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const Particle& p : particles_) {
        Point corners[4];
        cornersOf(p, at, corners);
        for (const Point& q : corners) {
            if (first) {
                x0 = x1 = q.x;
                y0 = y1 = q.y;
                first = false;
            }
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ParticleSystem::draw() {
    if (!texture_ || particles_.empty()) return;
    const Placement at = placementIn(renderTransform());
    const float opacity = getDisplayedOpacity() / 255.0f * Node::drawOpacityScale();
    vertices_.clear();
    vertices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        Point corners[4];
        cornersOf(p, at, corners);
        float a = clamp01(p.color.a) * opacity;
        Color4B col{static_cast<uint8_t>(clamp01(p.color.r) * a * 255 + 0.5f),
                    static_cast<uint8_t>(clamp01(p.color.g) * a * 255 + 0.5f),
                    static_cast<uint8_t>(clamp01(p.color.b) * a * 255 + 0.5f), static_cast<uint8_t>(a * 255 + 0.5f)};
        Vertex bl{corners[0], col, 0, 1};
        Vertex br{corners[1], col, 1, 1};
        Vertex tl{corners[2], col, 0, 0};
        Vertex tr{corners[3], col, 1, 0};
        vertices_.insert(vertices_.end(), {bl, br, tl, br, tr, tl});
    }
    Renderer::shared().drawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()), blend_);
}

}  // namespace loom
