// ProgressTimer: shows part of a sprite's picture according to a percentage
// (0-100). Bar type: the shown part grows from the midpoint along the axes
// whose bar change rate is 1; an axis with rate 0 is always shown whole.
// With midpoint (0, 0) and rate (1, 0) the bar fills from its left end.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace loom {

class Sprite;

// Only the bar is drawn; a radial timer shows as a bar.
enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }
    // Clamped to [0, 100].
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseProgress(bool reverse) { reverse_ = reverse; }
    bool isReverseProgress() const { return reverse_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    // The shown part as fractions of the picture, (0,0) bottom left.
    Rect visibleFraction() const;
    // The bar's quad in local space (points), with texture coordinates.
    Quad localQuad() const;

    void draw() override;

private:
    ProgressTimer() = default;
    Sprite* sprite_ = nullptr;
    ProgressTimerType type_ = ProgressTimerType::Bar;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace loom
