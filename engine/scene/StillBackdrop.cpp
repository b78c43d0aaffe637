#include "engine/scene/StillBackdrop.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/OpaqueCover.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace loom {

namespace {
// A copy's texture left by a backdrop that went, for the next one.
RenderTexture* g_keptCopy = nullptr;
bool g_keepCopies = true;
std::vector<const StillBackdrop*> g_backdrops;  // alive
}  // namespace

void StillBackdrop::keepCopyBetweenScenes(bool keep) {
    g_keepCopies = keep;
    if (!keep) releaseAndClear(g_keptCopy);
}

StillBackdrop* StillBackdrop::create(const std::vector<Sprite*>& laidOn) {
    auto* still = new StillBackdrop();
    return finishCreate(still, still->initWithPictures(laidOn));
}

bool StillBackdrop::initWithPictures(const std::vector<Sprite*>& laidOn) {
    g_backdrops.push_back(this);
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
    g_backdrops.erase(std::remove(g_backdrops.begin(), g_backdrops.end(), this), g_backdrops.end());
    // Kept only while no other backdrop holds a copy (one made while this
    // scene still lived): never a screen more than the copies in use.
    const bool othersHoldOne =
        std::any_of(g_backdrops.begin(), g_backdrops.end(), [](const StillBackdrop* b) { return b->copy_; });
    if (copy_ && g_keepCopies && !g_keptCopy && !othersHoldOne && copy_->getTexture()->nameIsCurrent()) {
        g_keptCopy = copy_;
        copy_ = nullptr;
    }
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
        if (child->getZOrder() < 0) {
            // Drawn before the background (a picture among them too).
            if (!drawsNothing(*child, world)) return {};
        } else if (child == laidOn_[next]) {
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

namespace {
// A band of the copy a frame: about this many of the screen's pixels.
constexpr long kBandPixels = 1L << 19;
}  // namespace

bool StillBackdrop::copyNextBand(Sprite& backdrop) {
    const Renderer& r = Renderer::shared();
    const Size screen = r.viewSize();
    const int w = static_cast<int>(std::lround(screen.width)), h = static_cast<int>(std::lround(screen.height));
    if (copy_ && (copy_->getTexture()->pixelsWide() != w || copy_->getTexture()->pixelsHigh() != h))
        releaseAndClear(copy_);
    if (!copy_ && g_keptCopy) {
        // What the last backdrop left; another size or context: made anew.
        copy_ = g_keptCopy;
        g_keptCopy = nullptr;
        if (copy_->getTexture()->pixelsWide() != w || copy_->getTexture()->pixelsHigh() != h ||
            !copy_->getTexture()->nameIsCurrent())
            releaseAndClear(copy_);
    }
    if (!copy_) {
        copy_ = RenderTexture::createOfPixels(w, h);
        if (!copy_) return false;
        copy_->retain();
        // The background covers the whole screen: every pixel is drawn anew.
        copy_->getTexture()->setRedrawnWhole(true);
        bandsMade_ = 0;
    }
    // Bands made on another context, or before a reload, are gone.
    if (bandsMade_ > 0 && (copiedGeneration_ != r.contextGeneration() || !copy_->getTexture()->nameIsCurrent()))
        bandsMade_ = 0;
    copied_.clear();
    copy_->begin();
    if (!copy_->isDrawing()) return false;
    const long bands = std::clamp((static_cast<long>(w) * h + kBandPixels - 1) / kBandPixels, 1L, static_cast<long>(h));
    const auto rowOf = [&](long band) { return static_cast<float>(band * h / bands); };
    // The copy's points are its pixels: the band is whole rows.
    Renderer::shared().pushScissor(Rect(0, rowOf(bandsMade_), static_cast<float>(w),
                                        rowOf(bandsMade_ + 1) - rowOf(bandsMade_)));
    // Each drawn with the very transform its visit gives it.
    const AffineTransform world = backdrop.renderTransform();
    backdrop.drawAlone(world);
    for (Sprite* laid : laidOn_) laid->drawAlone(laid->nodeToParentTransform().concat(world));
    Renderer::shared().popScissor();
    copy_->end();
    copiedGeneration_ = r.contextGeneration();
    if (++bandsMade_ < bands) return false;
    bandsMade_ = 0;
    return true;
}

void StillBackdrop::visit(const AffineTransform& parentToWorld) {
    const Renderer& r = Renderer::shared();
    auto* backdrop = dynamic_cast<Sprite*>(getParent());
    if (backdrop && isVisible() && r.drawingFrame()) {
        std::vector<Look> looks = looksNow(*backdrop);
        // A copy whose storage went (the textures reloaded) is not saved: it
        // is made again.
        bool exact = !looks.empty() && copy_ && copiedGeneration_ == r.contextGeneration() &&
                     copy_->getTexture()->nameIsCurrent() && looks == copied_;
        // No copy is made while the scenes change: a fade already draws two
        // scenes a frame, and the copy's own drawing would come on top.
        const bool changing = dynamic_cast<const TransitionScene*>(Director::sharedDirector()->runningScene());
        if (!exact && !changing && !looks.empty() && looks == lastFrame_ && picturesReady(*backdrop)) {
            // Bands made for other looks are drawn again.
            if (looks != copying_) {
                bandsMade_ = 0;
                copying_ = looks;
            }
            if (copyNextBand(*backdrop)) {
                copied_ = looks;
                exact = true;
            }
        } else if (!exact) {
            bandsMade_ = 0;  // what held still moved before the copy was whole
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

void StillBackdrop::draw() {
    const Renderer& r = Renderer::shared();
    if (!copy_ || shownFrame_ != r.frameNumber() || !r.drawingFrame()) return;
    const Size screen = r.viewSize();
    Quad q;
    q.bl.position = Point(0, 0);
    q.br.position = Point(screen.width, 0);
    q.tl.position = Point(0, screen.height);
    q.tr.position = Point(screen.width, screen.height);
    // GL keeps the bottom row first: the screen's bottom is the texture's v = 0.
    q.bl.u = q.tl.u = 0;
    q.br.u = q.tr.u = 1;
    q.bl.v = q.br.v = 0;
    q.tl.v = q.tr.v = 1;
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->color = Color4B{255, 255, 255, 255};
    // Not under an opaque picture still to come (a table, a panel).
    OpaqueCover::shared().drawUncovered(Rect(0, 0, screen.width, screen.height), false, [&] {
        Renderer::shared().drawQuad(copy_->getTexture(), q, BlendFunc::disabled());
    });
}

}  // namespace loom
