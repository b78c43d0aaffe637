// ParticleSystem: a point emitter of textured particles, configured from a
// particle-designer property list (see ParticlePlist) or by its setters.
//
// Two emitter types: gravity (particles fly off at angle and speed, pulled
// by gravity and radial/tangential accelerations) and radial (particles
// circle the emitter while their radius moves from start to end). Colours,
// sizes and rotations move linearly from start to finish over a particle's
// life; every value has a variance (value + variance * random(-1, 1)).
//
// Position types: Free (the default) leaves emitted particles where they
// were emitted when the emitter moves; Relative leaves them in the parent's
// space; Grouped moves them with the emitter. Node scale scales particles.
//
// Blending: textures and vertex colours are premultiplied here, so a source
// factor of GL_SRC_ALPHA in a file is used as GL_ONE (the same picture on
// premultiplied data).
//
// The system updates itself every frame while it is in a running scene.
//
//     auto* p = ParticleSystem::create("Particles/shower.plist");
//     p->setTexture(TextureCache::shared().addImage("Particles/particleTexture.png"));
//     p->setPositionType(ParticleSystem::PositionType::Grouped);
//     p->stopSystem();          // and later p->resetSystem()
#pragma once

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace loom {

class ParticlePlist;
class Texture2D;

class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr float kStartRadiusEqualToEndRadius = -1;
    // More than any effect needs; a file or caller asking for more gets this.
    static constexpr int kMaxParticles = 10000;

    // From a plist below the resource directory. A file that is missing or
    // cannot be read gives an inactive emitter that shows nothing (and a log
    // line), never nullptr.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int count);
    ~ParticleSystem() override;

    bool initWithFile(const std::string& plistFile);
    bool initWithPlist(const ParticlePlist& plist, const std::string& plistDirectory);
    bool initWithTotalParticles(int count);

    // --- Running -------------------------------------------------------------
    void stopSystem();       // no new particles; the living ones finish
    void resetSystem();      // kills every particle and starts emitting again
    bool isActive() const { return active_; }
    bool isFull() const { return static_cast<int>(particles_.size()) >= totalParticles_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    void setAutoRemoveOnFinish(bool v) { autoRemoveOnFinish_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override;

    // --- Look and set-up -----------------------------------------------------
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& b);
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setEmitterMode(EmitterMode m) { mode_ = m; }
    EmitterMode getEmitterMode() const { return mode_; }
    void setTotalParticles(int n);
    int getTotalParticles() const { return totalParticles_; }
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float l) { life_ = l; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    void setAngle(float a) { angle_ = a; }
    float getAngle() const { return angle_; }
    void setAngleVar(float v) { angleVar_ = v; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    void setGravity(const Point& g) { gravity_ = g; }
    const Point& getGravity() const { return gravity_; }
    void setPosVar(const Point& v) { posVar_ = v; }
    const Point& getPosVar() const { return posVar_; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    void setEndSize(float s) { endSize_ = s; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    void setStartSpin(float s) { startSpin_ = s; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    void setEndSpin(float s) { endSpin_ = s; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    void setStartRadius(float r) { startRadius_ = r; }
    void setStartRadiusVar(float v) { startRadiusVar_ = v; }
    void setEndRadius(float r) { endRadius_ = r; }
    void setEndRadiusVar(float v) { endRadiusVar_ = v; }
    void setRotatePerSecond(float d) { rotatePerSecond_ = d; }
    void setRotatePerSecondVar(float v) { rotatePerSecondVar_ = v; }
    // Seeds the system's own random source (tests want repeatable runs).
    void setRandomSeed(unsigned int seed) { rng_.seed(seed); }

    struct Particle {
        Point pos;            // offset from the emission origin, in emitter units
        Point origin;         // emission origin: world (Free), parent (Relative) space
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Point dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // The bounds, in world space, of the quads draw() would submit now with
    // nodeToWorld as its transform; empty when it would draw nothing.
    Rect drawnBounds(const AffineTransform& nodeToWorld) const;

protected:
    ParticleSystem() = default;
    float random11();
    void addParticle();
    void initParticle(Particle& p);

    // The transforms a particle's corners are placed with.
    struct Placement {
        AffineTransform world, linear, parentToWorld, nodeLinear;
    };
    Placement placementIn(const AffineTransform& nodeToWorld) const;
    // bottom left, bottom right, top left, top right
    void cornersOf(const Particle& p, const Placement& at, Point corners[4]) const;

    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    Texture2D* texture_ = nullptr;
    BlendFunc blend_ = BlendFunc::premultiplied();
    PositionType positionType_ = PositionType::Free;
    EmitterMode mode_ = EmitterMode::Gravity;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    float emissionRate_ = 0;

    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    Point posVar_;
    float startSize_ = 8, startSizeVar_ = 0, endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    // gravity mode
    Point gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    // radius mode
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    std::minstd_rand rng_{12345};
};

}  // namespace loom
