#include "engine/scene/ProgressTimer.h"

#include "engine/scene/Sprite.h"

#include <algorithm>

namespace loom {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    return finishCreate(p, p->initWithSprite(sprite));
}

ProgressTimer::~ProgressTimer() { releaseAndClear(sprite_); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(sprite_, sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Point& m) {
    midpoint_ = Point(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Point& r) {
    barChangeRate_ = Point(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

Rect ProgressTimer::visibleFraction() const {
    float alpha = percentage_ / 100.0f;
    if (reverse_) alpha = 1 - alpha;
    // Along each axis the shown extent is 1 - rate + rate * alpha, split
    // around the midpoint in proportion to the room on either side.
    const float ex = 1 - barChangeRate_.x + barChangeRate_.x * alpha;
    const float ey = 1 - barChangeRate_.y + barChangeRate_.y * alpha;
    const float x0 = midpoint_.x * (1 - ex);
    const float y0 = midpoint_.y * (1 - ey);
    return Rect(x0, y0, ex, ey);
}

Quad ProgressTimer::localQuad() const {
    Quad full = sprite_ ? sprite_->localQuad() : Quad{};
    const Rect f = visibleFraction();
    const Size& s = contentSize_;
    // Interpolate positions and texture coordinates across the sprite's quad.
    auto at = [&](float fx, float fy) {
        Vertex v;
        v.position = Point(fx * s.width, fy * s.height);
        const float ub = full.bl.u + (full.br.u - full.bl.u) * fx;
        const float ut = full.tl.u + (full.tr.u - full.tl.u) * fx;
        const float vb = full.bl.v + (full.br.v - full.bl.v) * fx;
        const float vt = full.tl.v + (full.tr.v - full.tl.v) * fx;
        v.u = ub + (ut - ub) * fy;
        v.v = vb + (vt - vb) * fy;
        return v;
    };
    Quad q;
    q.bl = at(f.minX(), f.minY());
    q.br = at(f.maxX(), f.minY());
    q.tl = at(f.minX(), f.maxY());
    q.tr = at(f.maxX(), f.maxY());
    return q;
}

void ProgressTimer::draw() {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    const Rect f = visibleFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    // The timer's colour and opacity combined with the sprite's own.
    const float alpha = displayedOpacity_ / 255.0f * sprite_->getDisplayedOpacity() / 255.0f * Node::drawOpacityScale();
    const Color3B& tc = displayedColor_;
    const Color3B& sc = sprite_->getDisplayedColor();
    const Color4B c{static_cast<uint8_t>(tc.r * sc.r / 255 * alpha), static_cast<uint8_t>(tc.g * sc.g / 255 * alpha),
                    static_cast<uint8_t>(tc.b * sc.b / 255 * alpha), static_cast<uint8_t>(255 * alpha)};
    Quad q = localQuad();
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->position = renderTransform_.apply(v->position);
        v->color = c;
    }
    Renderer::shared().drawQuad(sprite_->getTexture(), q, sprite_->getBlendFunc());
}

}  // namespace loom
