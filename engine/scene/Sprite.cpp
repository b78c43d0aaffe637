#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/PictureTrims.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/OpaqueCover.h"

namespace loom {

namespace {
Sprite* finish(Sprite* s, bool ok) {
    if (!ok) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

// Where a trimmed picture's stored pixels go, or false when the picture is
// whole (or its trim does not match the stored pixels: then it is shown as
// it is stored, and the log says so).
bool trimOf(const std::string& path, Texture2D* texture, Size& whole, Rect& stored, std::vector<Rect>& parts) {
    const PictureTrim* t = PictureTrims::shared().find(path);
    if (!t || !texture) return false;
    if (texture->pixelsWide() != t->width || texture->pixelsHigh() != t->height) {
        log("%s is stored %d x %d, its trim says %d x %d; drawn as it is stored", path.c_str(), texture->pixelsWide(),
            texture->pixelsHigh(), t->width, t->height);
        return false;
    }
    const float f = Texture2D::contentScaleFactor();
    whole = Size(t->frameWidth / f, t->frameHeight / f);
    // The trim's top is measured down from the picture's top edge.
    stored = Rect(t->left / f, (t->frameHeight - t->top - t->height) / f, t->width / f, t->height / f);
    parts.clear();
    for (const PictureTrim::Part& p : t->parts)
        parts.emplace_back(p.left / f, (t->frameHeight - p.top - p.height) / f, p.width / f, p.height / f);
    if (parts.empty()) parts.push_back(stored);
    return true;
}
}  // namespace

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& path) {
    Texture2D* tex = TextureCache::shared().addImage(path);
    auto* s = new Sprite();
    // A missing picture still gives a (blank) sprite: callers dereference it.
    if (!finish(s, tex ? s->initWithTexture(tex, Rect(Point(), tex->contentSize())) : s->init())) return nullptr;
    Size whole;
    Rect stored;
    std::vector<Rect> parts;
    if (trimOf(path, tex, whole, stored, parts)) s->setTrimmedTexture(tex, whole, stored, std::move(parts));
    return s;
}

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
    Texture2D* tex = TextureCache::shared().addImage(path);
    auto* s = new Sprite();
    return finish(s, tex ? s->initWithTexture(tex, rect) : s->init());
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    return finish(s, texture ? s->initWithTexture(texture, Rect(Point(), texture->contentSize())) : s->init());
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(texture, rect));
}

Sprite::~Sprite() {
    OpaqueCover::shared().forget(this);
    releaseAndClear(texture_);
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    assignRetained(texture_, texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
    setTextureRect(texture ? Rect(Point(), texture->contentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    trimmed_ = false;
    parts_.clear();
    setContentSize(rect.size);
}

void Sprite::setTrimmedTexture(Texture2D* texture, const Size& whole, const Rect& stored, std::vector<Rect> parts) {
    setTexture(texture);
    trimmed_ = true;
    stored_ = stored;
    parts_ = std::move(parts);
    setContentSize(whole);
}

bool Sprite::setImageFile(const std::string& path) {
    Texture2D* tex = TextureCache::shared().addImage(path);
    if (!tex) return false;
    Size whole;
    Rect stored;
    std::vector<Rect> parts;
    if (trimOf(path, tex, whole, stored, parts)) {
        setTrimmedTexture(tex, whole, stored, std::move(parts));
    } else {
        setTexture(tex);
    }
    return true;
}

void Sprite::setFlipX(bool flip) { flipX_ = flip; }
void Sprite::setFlipY(bool flip) { flipY_ = flip; }

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

Quad Sprite::localQuad() const {
    Quad q;
    float x0 = 0, y0 = 0, x1 = contentSize_.width, y1 = contentSize_.height;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // v0 is the top row
    if (trimmed_ && stored_.size.width > 0 && stored_.size.height > 0) {
        // The whole picture, its margin sampled from the stored part's
        // transparent edge (textures clamp to their edge).
        u0 = -stored_.minX() / stored_.size.width;
        u1 = (contentSize_.width - stored_.minX()) / stored_.size.width;
        v0 = (stored_.maxY() - contentSize_.height) / stored_.size.height;
        v1 = stored_.maxY() / stored_.size.height;
    } else if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
        const Size full = texture_->contentSize();
        if (full.width > 0 && full.height > 0) {
            u0 = rect_.minX() / full.width;
            u1 = rect_.maxX() / full.width;
            // The rect's origin is measured from the picture's top-left corner.
            v0 = rect_.minY() / full.height;
            v1 = rect_.maxY() / full.height;
        }
    }
    q.bl.position = Point(x0, y0);
    q.br.position = Point(x1, y0);
    q.tl.position = Point(x0, y1);
    q.tr.position = Point(x1, y1);
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    q.tl.u = q.bl.u = u0;
    q.tr.u = q.br.u = u1;
    q.tl.v = q.tr.v = v0;
    q.bl.v = q.br.v = v1;
    return q;
}

Color4B Sprite::vertexColor() const {
    const float alpha = displayedOpacity_ / 255.0f * Node::drawOpacityScale();
    return Color4B{static_cast<uint8_t>(displayedColor_.r * alpha), static_cast<uint8_t>(displayedColor_.g * alpha),
                   static_cast<uint8_t>(displayedColor_.b * alpha), static_cast<uint8_t>(255 * alpha)};
}

AffineTransform Sprite::parentToTextureCoords() const {
    // Along the local axes the coordinates run linearly from corner to corner.
    const Quad q = localQuad();
    AffineTransform toCoords;
    const float w = contentSize_.width > 0 ? contentSize_.width : 1;
    const float h = contentSize_.height > 0 ? contentSize_.height : 1;
    toCoords.a = (q.br.u - q.bl.u) / w;
    toCoords.b = 0;
    toCoords.c = 0;
    toCoords.d = (q.tl.v - q.bl.v) / h;
    toCoords.tx = q.bl.u;
    toCoords.ty = q.bl.v;
    return parentToNodeTransform().concat(toCoords);
}

Quad Sprite::worldQuad() const {
    Quad q = localQuad();
    const Color4B c = vertexColor();
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->position = renderTransform_.apply(v->position);
        v->color = c;
    }
    return q;
}

bool Sprite::replacesAll(const Rect& area) const {
    if (!isVisible() || !texture_ || trimmed_ || !parts_.empty() || contentSize_.width <= 0 ||
        contentSize_.height <= 0 || getOpacity() != 255 || displayedOpacity_ != 255 ||
        (shownByCopyFrame_ == Renderer::shared().frameNumber() && Renderer::shared().drawingFrame()))
        return false;
    if (blend_ != BlendFunc::premultiplied() && blend_ != BlendFunc::disabled()) return false;
    if (texture_->isDecodePending() && !texture_->finishDecode()) return false;
    const PixelRect& in = texture_->opaqueInterior();
    const bool opaque = texture_->isOpaque() || (in.left == 0 && in.top == 0 && in.width == texture_->pixelsWide() &&
                                                 in.height == texture_->pixelsHigh());
    if (!opaque) return false;
    const AffineTransform t = nodeToParentTransform();
    if (t.b != 0 || t.c != 0) return false;
    const Rect drawn = t.applyToRect(Rect(Point(), contentSize_));
    return drawn.minX() <= area.minX() && drawn.minY() <= area.minY() && drawn.maxX() >= area.maxX() &&
           drawn.maxY() >= area.maxY();
}

void Sprite::draw() {
    OpaqueCover& covers = OpaqueCover::shared();
    covers.drawing(this);
    if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const Renderer& r = Renderer::shared();
    if (shownByCopyFrame_ == r.frameNumber() && r.drawingFrame()) return;
    if (displayedOpacity_ == 0 || Node::drawOpacityScale() <= 0) return;
    // An empty render texture, shown the usual way, would only cost its fill.
    if (texture_->isKnownTransparent() && blend_.transparentLeavesTarget()) return;
    const Color4B c = vertexColor();
    // A fully opaque picture at full opacity replaces what lies below it
    // under the normal blend: drawn without blending, the same pixels come
    // out for less (a background fills the whole frame).
    const bool replaces = blend_ == BlendFunc::premultiplied() && texture_->isOpaque() && c.a == 255;
    const BlendFunc blend = replaces ? BlendFunc::disabled() : blend_;
    const Quad local = localQuad();
    auto submit = [&](Quad q) {
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            v->position = renderTransform_.apply(v->position);
            v->color = c;
        }
        Renderer::shared().drawQuad(texture_, q, blend);
    };
    // What a cover drawn later in the frame hides is not shaded.
    auto submitPart = [&](const Rect& part, bool whole) {
        const Quad q = whole ? local : partOf(local, part);
        if (!covers.hidesAnything()) {
            submit(q);
            return;
        }
        covers.drawUncovered(renderTransform_.applyToRect(part), false, [&] { submit(q); });
    };
    if (parts_.empty() || !blend_.transparentLeavesTarget()) {
        submitPart(Rect(Point(), contentSize_), true);
        return;
    }
    // Outside the parts every pixel is transparent and would change nothing.
    for (const Rect& part : parts_) submitPart(part, false);
}

void Sprite::shownByCopyThisFrame() {
    const Renderer& r = Renderer::shared();
    if (r.drawingFrame()) shownByCopyFrame_ = r.frameNumber();
}

Quad Sprite::partOf(const Quad& local, const Rect& part) const {
    const float w = contentSize_.width, h = contentSize_.height;
    auto u = [&](float x) { return local.bl.u + (local.br.u - local.bl.u) * (x / w); };
    auto v = [&](float y) { return local.bl.v + (local.tl.v - local.bl.v) * (y / h); };
    Quad q;
    q.bl.position = Point(part.minX(), part.minY());
    q.br.position = Point(part.maxX(), part.minY());
    q.tl.position = Point(part.minX(), part.maxY());
    q.tr.position = Point(part.maxX(), part.maxY());
    for (Vertex* vx : {&q.bl, &q.br, &q.tl, &q.tr}) {
        vx->u = u(vx->position.x);
        vx->v = v(vx->position.y);
    }
    return q;
}

}  // namespace loom
