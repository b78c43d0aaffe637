#include "engine/scene/StillBackdrop.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace loom {

StillBackdrop* StillBackdrop::create(const std::vector<Sprite*>& laidOn) {
    auto* still = new StillBackdrop();
    return finishCreate(still, still->initWithPictures(laidOn));
}

bool StillBackdrop::initWithPictures(const std::vector<Sprite*>& laidOn) {
    if (!Node::init()) return false;
    for (Sprite* picture : laidOn) {
        if (!picture) continue;
        picture->retain();
        laidOn_.push_back(picture);
    }
    return true;
}

StillBackdrop::~StillBackdrop() {
    for (Sprite* picture : laidOn_) picture->release();
    for (Sprite* cover : covers_) cover->release();
    releaseAndClear(copy_);
}

bool StillBackdrop::Look::operator==(const Look& o) const {
    const AffineTransform& p = place;
    const AffineTransform& q = o.place;
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty &&
           visible == o.visible && opacity == o.opacity && color == o.color && texture == o.texture &&
           rect == o.rect && flipX == o.flipX && flipY == o.flipY && blend == o.blend && parts == o.parts;
}

StillBackdrop::Look StillBackdrop::lookOf(const Sprite& sprite, const AffineTransform& place) {
    Look look;
    look.place = place;
    look.visible = sprite.isVisible();
    look.opacity = sprite.getDisplayedOpacity();
    look.color = sprite.getDisplayedColor();
    look.texture = sprite.getTexture();
    look.rect = sprite.getTextureRect();
    look.flipX = sprite.isFlipX();
    look.flipY = sprite.isFlipY();
    look.blend = sprite.getBlendFunc();
    look.parts = sprite.drawnParts();
    return look;
}

bool StillBackdrop::drawnBounds(const Node& node, const AffineTransform& parentToWorld, Rect& bounds) {
    bounds = Rect();
    if (!node.isVisible()) return true;
    const AffineTransform nodeToWorld = node.nodeToParentTransform().concat(parentToWorld);
    bool any = false;
    auto add = [&](const Rect& r) {
        if (r.size.width <= 0 || r.size.height <= 0) return;
        bounds = any ? bounds.unionWith(r) : r;
        any = true;
    };
    // Only the kinds whose drawing is known here: a plain node draws
    // nothing of its own, an emitter its particles.
    if (const auto* emitter = dynamic_cast<const ParticleSystem*>(&node)) {
        add(emitter->drawnBounds(nodeToWorld));
    } else if (typeid(node) != typeid(Node)) {
        return false;
    }
    for (const Node* child : node.getChildren()) {
        Rect drawn;
        if (!drawnBounds(*child, nodeToWorld, drawn)) return false;
        add(drawn);
    }
    return true;
}

bool StillBackdrop::drawsNothing(const Node& node, const AffineTransform& parentToWorld) {
    Rect drawn;
    return drawnBounds(node, parentToWorld, drawn) && (drawn.size.width <= 0 || drawn.size.height <= 0);
}

std::vector<StillBackdrop::Look> StillBackdrop::looksNow(const Sprite& backdrop) const {
    const Renderer& r = Renderer::shared();
    if (r.renderingToTarget() || Node::drawOpacityScale() != 1) return {};
    // The background replaces every pixel of the screen.
    const Texture2D* picture = backdrop.getTexture();
    const BlendFunc blend = backdrop.getBlendFunc();
    if (!picture || !picture->isOpaque() || backdrop.getDisplayedOpacity() != 255 || backdrop.isTrimmed() ||
        !backdrop.drawnParts().empty() || (blend != BlendFunc::premultiplied() && blend != BlendFunc::disabled()))
        return {};
    const Quad q = backdrop.worldQuad();
    const bool upright = q.bl.position.x == q.tl.position.x && q.br.position.x == q.tr.position.x &&
                         q.bl.position.y == q.br.position.y && q.tl.position.y == q.tr.position.y;
    const Size screen = r.viewSize();
    if (!upright || std::min(q.bl.position.x, q.br.position.x) > 0 || std::min(q.bl.position.y, q.tl.position.y) > 0 ||
        std::max(q.bl.position.x, q.br.position.x) < screen.width ||
        std::max(q.bl.position.y, q.tl.position.y) < screen.height)
        return {};

    // What is drawn between the pictures (a child of the background among
    // them, a child of one of them) is drawn over the copy instead, after
    // all of them: the same pixels wherever it meets no picture that it
    // came before. Below the background nothing may draw: the copy would
    // show it.
    const AffineTransform world = backdrop.renderTransform();
    const size_t n = laidOn_.size();
    std::vector<Rect> pictureBounds(n);
    for (size_t k = 0; k < n; ++k) {
        const Sprite* laid = laidOn_[k];
        pictureBounds[k] = laid->nodeToParentTransform().concat(world).applyToRect(
            Rect(Point(), laid->getContentSize()));
    }
    auto nextShown = [&](size_t k) {
        while (k < n && !laidOn_[k]->isVisible()) ++k;
        return k;
    };
    // Whether what `node` draws meets none of the pictures shown from `k` on.
    auto meetsNone = [&](const Node& node, const AffineTransform& parentToWorld, size_t k) {
        Rect drawn;
        if (!drawnBounds(node, parentToWorld, drawn)) return false;
        if (drawn.size.width <= 0 || drawn.size.height <= 0) return true;
        // A pixel more on every side: a quad covers only the pixels whose
        // centres it holds, but its corners are rounded on the way there.
        const Rect padded(drawn.origin.x - 1, drawn.origin.y - 1, drawn.size.width + 2, drawn.size.height + 2);
        for (k = nextShown(k); k < n; k = nextShown(k + 1))
            if (padded.intersectsRect(pictureBounds[k])) return false;
        return true;
    };
    const std::vector<Node*>& children = backdrop.getChildren();
    size_t i = 0;
    while (i < children.size() && children[i] != this) ++i;
    ++i;
    size_t next = nextShown(0);  // the next picture to find
    for (; i < children.size() && next < n; ++i) {
        const Node* child = children[i];
        if (child == laidOn_[next]) {
            const Sprite* laid = laidOn_[next];
            const AffineTransform laidToWorld = laid->nodeToParentTransform().concat(world);
            const bool last = nextShown(next + 1) == n;
            for (const Node* own : laid->getChildren()) {
                // Below it: before it; above it: after it and before the next.
                const bool below = own->getZOrder() < 0;
                if (!below && last) continue;
                if (!meetsNone(*own, laidToWorld, below ? next : next + 1)) return {};
            }
            next = nextShown(next + 1);
        } else if (std::find(laidOn_.begin(), laidOn_.end(), child) != laidOn_.end()) {
            if (child->isVisible()) return {};  // a picture out of its order
        } else if (child->getZOrder() < 0) {
            if (!drawsNothing(*child, world)) return {};
        } else if (!meetsNone(*child, world, next)) {
            return {};
        }
    }
    if (next < n) return {};  // a picture shown that is not a child here

    std::vector<Look> looks;
    looks.reserve(laidOn_.size() + 1);
    looks.push_back(lookOf(backdrop, backdrop.renderTransform()));
    for (const Sprite* laid : laidOn_) looks.push_back(lookOf(*laid, laid->nodeToParentTransform()));
    return looks;
}

bool StillBackdrop::picturesReady(const Sprite& backdrop) const {
    auto ready = [](const Sprite& s) { return !s.getTexture() || !s.getTexture()->isDecodePending(); };
    return ready(backdrop) && std::all_of(laidOn_.begin(), laidOn_.end(), [&](const Sprite* s) { return ready(*s); });
}

void StillBackdrop::makeCopy(Sprite& backdrop) {
    const Renderer& r = Renderer::shared();
    const Size screen = r.viewSize();
    const int w = static_cast<int>(std::lround(screen.width)), h = static_cast<int>(std::lround(screen.height));
    if (copy_ && (copy_->getTexture()->pixelsWide() != w || copy_->getTexture()->pixelsHigh() != h))
        releaseAndClear(copy_);
    if (!copy_) {
        copy_ = RenderTexture::createOfPixels(w, h);
        if (!copy_) return;
        copy_->retain();
    }
    copied_.clear();
    copy_->begin();
    if (!copy_->isDrawing()) return;
    // Each drawn with the very transform its visit gives it.
    const AffineTransform world = backdrop.renderTransform();
    backdrop.drawAlone(world);
    for (Sprite* laid : laidOn_) laid->drawAlone(laid->nodeToParentTransform().concat(world));
    copy_->end();
    copiedGeneration_ = r.contextGeneration();
}

void StillBackdrop::visit(const AffineTransform& parentToWorld) {
    const Renderer& r = Renderer::shared();
    auto* backdrop = dynamic_cast<Sprite*>(getParent());
    if (backdrop && isVisible() && r.drawingFrame()) {
        std::vector<Look> looks = looksNow(*backdrop);
        bool exact = !looks.empty() && copy_ && copiedGeneration_ == r.contextGeneration() && looks == copied_;
        // No copy is made while the scenes change: a fade already draws two
        // scenes a frame, and the copy's own drawing would come on top.
        const bool changing = dynamic_cast<const TransitionScene*>(Director::sharedDirector()->runningScene());
        if (!exact && !changing && !looks.empty() && looks == lastFrame_ && picturesReady(*backdrop)) {
            makeCopy(*backdrop);
            if (copy_ && copiedGeneration_ == r.contextGeneration()) {
                copied_ = looks;
                exact = true;
            }
        }
        if (exact) {
            shownFrame_ = r.frameNumber();
            backdrop->shownByCopyThisFrame();
            for (Sprite* laid : laidOn_) laid->shownByCopyThisFrame();
        }
        lastFrame_ = std::move(looks);
    }
    Node::visit(parentToWorld);
}

bool StillBackdrop::showedCopy() const { return copy_ && shownFrame_ == Renderer::shared().frameNumber(); }

void StillBackdrop::addCover(Sprite* cover) {
    if (!cover || std::find(covers_.begin(), covers_.end(), cover) != covers_.end() ||
        std::find(laidOn_.begin(), laidOn_.end(), cover) != laidOn_.end())
        return;
    cover->retain();
    covers_.push_back(cover);
}

PixelRect StillBackdrop::holeUnder(const Sprite& cover) const {
    // Drawn after the copy: in the same tree, on a later branch from the
    // node both hang from (children are kept in drawing order), every node
    // on its way visible.
    std::vector<const Node*> mine, its;
    for (const Node* n = this; n; n = n->getParent()) mine.push_back(n);
    for (const Node* n = &cover; n; n = n->getParent()) {
        if (!n->isVisible()) return {};
        its.push_back(n);
    }
    if (mine.back() != its.back()) return {};
    size_t i = mine.size() - 1, j = its.size() - 1;
    while (i > 0 && j > 0 && mine[i - 1] == its[j - 1]) --i, --j;
    if (i == 0 || j == 0) return {};  // one holds the other
    const Node* common = mine[i];
    const std::vector<Node*>& children = common->getChildren();
    const auto at = [&](const Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    if (at(its[j - 1]) <= at(mine[i - 1])) return {};

    // Drawn whole, opaque where its picture is, upright.
    const Texture2D* picture = cover.getTexture();
    const BlendFunc blend = cover.getBlendFunc();
    if (!picture || picture->isDecodePending() || picture->opaqueInterior().empty() || cover.isTrimmed() ||
        !cover.drawnParts().empty() || cover.isFlipX() || cover.isFlipY() || cover.getDisplayedOpacity() != 255 ||
        (blend != BlendFunc::premultiplied() && blend != BlendFunc::disabled()))
        return {};
    const Size texturePoints = picture->contentSize();
    const Rect rect = cover.getTextureRect();
    const Size size = cover.getContentSize();
    if (rect.origin.x != 0 || rect.origin.y != 0 || rect.size.width != texturePoints.width ||
        rect.size.height != texturePoints.height || size.width <= 0 || size.height <= 0)
        return {};
    // Its place from the node both hang from, whose transform this visit
    // has set.
    AffineTransform toWorld = AffineTransform::identity();
    for (size_t k = 0; k < j; ++k) toWorld = toWorld.concat(its[k]->nodeToParentTransform());
    toWorld = toWorld.concat(common->renderTransform());
    if (toWorld.b != 0 || toWorld.c != 0) return {};

    // The opaque texels, less half a texel on every side (filtering takes
    // from the neighbours there), in the picture's points (y up).
    const PixelRect& in = picture->opaqueInterior();
    const float sx = size.width / static_cast<float>(picture->pixelsWide());
    const float sy = size.height / static_cast<float>(picture->pixelsHigh());
    const Rect opaque((static_cast<float>(in.x) + 0.5f) * sx,
                      size.height - (static_cast<float>(in.y + in.h) - 0.5f) * sy,
                      (static_cast<float>(in.w) - 1) * sx, (static_cast<float>(in.h) - 1) * sy);
    if (opaque.size.width <= 0 || opaque.size.height <= 0) return {};
    const Rect onScreen = toWorld.applyToRect(opaque);
    // The whole pixels inside it, a pixel in from every side (the corners
    // are rounded on their way to the rasteriser), on the screen.
    const Size screen = Renderer::shared().viewSize();
    const int x0 = std::max(0, static_cast<int>(std::ceil(onScreen.minX())) + 1);
    const int y0 = std::max(0, static_cast<int>(std::ceil(onScreen.minY())) + 1);
    const int x1 = std::min(static_cast<int>(std::lround(screen.width)), static_cast<int>(std::floor(onScreen.maxX())) - 1);
    const int y1 = std::min(static_cast<int>(std::lround(screen.height)), static_cast<int>(std::floor(onScreen.maxY())) - 1);
    if (x1 <= x0 || y1 <= y0) return {};
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void StillBackdrop::draw() {
    const Renderer& r = Renderer::shared();
    hole_ = PixelRect();
    if (!copy_ || shownFrame_ != r.frameNumber() || !r.drawingFrame()) return;
    const Size screen = r.viewSize();
    // The largest hole a cover makes; covers gone from the scene let go.
    for (size_t k = 0; k < covers_.size();) {
        Sprite* cover = covers_[k];
        if (!cover->getParent()) {
            cover->release();
            covers_.erase(covers_.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        const PixelRect hole = holeUnder(*cover);
        if (static_cast<long long>(hole.w) * hole.h > static_cast<long long>(hole_.w) * hole_.h) hole_ = hole;
        ++k;
    }
    // The copy around the hole: below it, above it, and left and right of it.
    const float W = screen.width, H = screen.height;
    std::vector<Rect> shown;
    if (hole_.empty()) {
        shown.push_back(Rect(0, 0, W, H));
    } else {
        const float hx0 = static_cast<float>(hole_.x), hy0 = static_cast<float>(hole_.y);
        const float hx1 = hx0 + static_cast<float>(hole_.w), hy1 = hy0 + static_cast<float>(hole_.h);
        shown = {Rect(0, 0, W, hy0), Rect(0, hy1, W, H - hy1), Rect(0, hy0, hx0, hy1 - hy0),
                 Rect(hx1, hy0, W - hx1, hy1 - hy0)};
    }
    for (const Rect& part : shown) {
        if (part.size.width <= 0 || part.size.height <= 0) continue;
        Quad q;
        q.bl.position = Point(part.minX(), part.minY());
        q.br.position = Point(part.maxX(), part.minY());
        q.tl.position = Point(part.minX(), part.maxY());
        q.tr.position = Point(part.maxX(), part.maxY());
        // GL keeps the bottom row first: the screen's bottom is the texture's v = 0.
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            v->u = v->position.x / W;
            v->v = v->position.y / H;
            v->color = Color4B{255, 255, 255, 255};
        }
        Renderer::shared().drawQuad(copy_->getTexture(), q, BlendFunc::disabled());
    }
}

}  // namespace loom
