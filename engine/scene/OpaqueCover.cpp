#include "engine/scene/OpaqueCover.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace loom {

OpaqueCover& OpaqueCover::shared() {
    // Never destroyed: sprites forget themselves here up to the very end.
    static OpaqueCover* covers = new OpaqueCover();
    return *covers;
}

void OpaqueCover::keep(Sprite* sprite) {
    if (sprite && std::find(kept_.begin(), kept_.end(), sprite) == kept_.end()) kept_.push_back(sprite);
}

void OpaqueCover::forget(const Sprite* sprite) {
    kept_.erase(std::remove(kept_.begin(), kept_.end(), sprite), kept_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.sprite == sprite; }),
                   pending_.end());
}

void OpaqueCover::gather(const Node* scene) {
    pending_.clear();
    for (const Sprite* sprite : kept_) {
        Rect world;
        if (coverOf(*sprite, scene, world)) pending_.push_back({sprite, world});
    }
}

void OpaqueCover::drawing(const Sprite* sprite) {
    if (pending_.empty()) return;
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.sprite == sprite; }),
                   pending_.end());
}

bool OpaqueCover::coverOf(const Sprite& sprite, const Node* scene, Rect& world) {
    const Renderer& r = Renderer::shared();
    if (!scene || r.renderingToTarget() || !r.screenPointsArePixels() || Node::drawOpacityScale() != 1) return false;
    const Node* root = &sprite;
    for (const Node* n = &sprite; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        root = n;
    }
    if (root != scene) return false;
    const Texture2D* texture = sprite.getTexture();
    const BlendFunc blend = sprite.getBlendFunc();
    if (!texture || texture->isDecodePending() || sprite.getDisplayedOpacity() != 255 || sprite.isTrimmed() ||
        !sprite.drawnParts().empty() || (blend != BlendFunc::premultiplied() && blend != BlendFunc::disabled()))
        return false;
    const PixelRect& in = texture->opaqueInterior();
    const float texW = static_cast<float>(texture->pixelsWide()), texH = static_cast<float>(texture->pixelsHigh());
    // A texel's neighbours blend into it under linear filtering: the cover
    // keeps a texel inside the interior's edge.
    if (in.width < 3 || in.height < 3 || texW <= 0 || texH <= 0) return false;
    const float u0 = (in.left + 1) / texW, u1 = (in.left + in.width - 1) / texW;
    const float v0 = (in.top + 1) / texH, v1 = (in.top + in.height - 1) / texH;  // v = 0 the top row

    // The sprite's coordinates run linearly from corner to corner of its
    // local quad.
    const Quad q = sprite.localQuad();
    const Size size = sprite.getContentSize();
    const float du = q.br.u - q.bl.u, dv = q.tl.v - q.bl.v;
    if (size.width <= 0 || size.height <= 0 || du == 0 || dv == 0) return false;
    auto xOf = [&](float u) { return std::clamp((u - q.bl.u) / du * size.width, 0.0f, size.width); };
    auto yOf = [&](float v) { return std::clamp((v - q.bl.v) / dv * size.height, 0.0f, size.height); };
    const float x0 = std::min(xOf(u0), xOf(u1)), x1 = std::max(xOf(u0), xOf(u1));
    const float y0 = std::min(yOf(v0), yOf(v1)), y1 = std::max(yOf(v0), yOf(v1));

    const AffineTransform t = sprite.nodeToWorldTransform();
    if (t.b != 0 || t.c != 0 || t.a == 0 || t.d == 0) return false;
    const Point p = t.apply(Point(x0, y0)), s = t.apply(Point(x1, y1));
    // Whole pixels inside it, a pixel in from its edges, on the screen.
    const Size view = r.viewSize();
    const float left = std::max(0.0f, std::ceil(std::min(p.x, s.x)) + 1);
    const float right = std::min(view.width, std::floor(std::max(p.x, s.x)) - 1);
    const float bottom = std::max(0.0f, std::ceil(std::min(p.y, s.y)) + 1);
    const float top = std::min(view.height, std::floor(std::max(p.y, s.y)) - 1);
    if (!(right > left && top > bottom)) return false;
    world = Rect(left, bottom, right - left, top - bottom);
    return true;
}

bool OpaqueCover::cut(const Rect& world, std::vector<Rect>& pieces) const {
    if (pending_.empty()) return false;
    std::vector<Rect> left{world}, next;
    bool hidden = false;
    for (const Pending& cover : pending_) {
        const Rect& c = cover.world;
        next.clear();
        for (const Rect& r : left) {
            const float ix0 = std::max(r.minX(), c.minX()), ix1 = std::min(r.maxX(), c.maxX());
            const float iy0 = std::max(r.minY(), c.minY()), iy1 = std::min(r.maxY(), c.maxY());
            if (!(ix1 > ix0 && iy1 > iy0)) {
                next.push_back(r);
                continue;
            }
            hidden = true;
            // What is left: the rows below and above the cover, whole, and
            // beside it, the columns left and right of it.
            auto add = [&](float x0, float y0, float x1, float y1) {
                if (x1 > x0 && y1 > y0) next.emplace_back(x0, y0, x1 - x0, y1 - y0);
            };
            add(r.minX(), r.minY(), r.maxX(), iy0);
            add(r.minX(), iy1, r.maxX(), r.maxY());
            add(r.minX(), iy0, ix0, iy1);
            add(ix1, iy0, r.maxX(), iy1);
        }
        left.swap(next);
    }
    if (!hidden) return false;
    float shown = 0;
    for (const Rect& r : left) shown += r.size.width * r.size.height;
    const float hiddenArea = world.size.width * world.size.height - shown;
    if (hiddenArea < kLeastHiddenPerPiece * static_cast<float>(std::max<size_t>(1, left.size()))) return false;
    pieces = std::move(left);
    return true;
}

void OpaqueCover::drawUncovered(const Rect& box, bool clip, const std::function<void()>& draw) const {
    Renderer& r = Renderer::shared();
    if (!r.drawingFrame() || r.renderingToTarget() || (!clip && pending_.empty()) || !r.screenPointsArePixels()) {
        draw();
        return;
    }
    // Whole pixels around the box.
    const float x0 = std::floor(box.minX()), y0 = std::floor(box.minY());
    const Rect pixels(x0, y0, std::ceil(box.maxX()) - x0, std::ceil(box.maxY()) - y0);
    std::vector<Rect> pieces;
    if (cut(pixels, pieces)) {
        for (const Rect& piece : pieces) {
            r.pushScissor(piece);
            draw();
            r.popScissor();
        }
        return;
    }
    if (clip) {
        r.pushScissor(pixels);
        draw();
        r.popScissor();
        return;
    }
    draw();
}

}  // namespace loom
