#include "engine/scene/Sprite.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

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
    return finish(s, tex ? s->initWithTexture(tex, Rect(Point(), tex->contentSize())) : s->init());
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

Sprite::~Sprite() { releaseAndClear(texture_); }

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
    setContentSize(rect.size);
}

bool Sprite::setImageFile(const std::string& path) {
    Texture2D* tex = TextureCache::shared().addImage(path);
    if (!tex) return false;
    setTexture(tex);
    return true;
}

void Sprite::setFlipX(bool flip) { flipX_ = flip; }
void Sprite::setFlipY(bool flip) { flipY_ = flip; }

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

Quad Sprite::localQuad() const {
    Quad q;
    const float w = contentSize_.width, h = contentSize_.height;
    q.bl.position = Point(0, 0);
    q.br.position = Point(w, 0);
    q.tl.position = Point(0, h);
    q.tr.position = Point(w, h);
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // v0 is the top row
    if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
        const Size full = texture_->contentSize();
        if (full.width > 0 && full.height > 0) {
            u0 = rect_.minX() / full.width;
            u1 = rect_.maxX() / full.width;
            // The rect's origin is measured from the picture's top-left corner.
            v0 = rect_.minY() / full.height;
            v1 = rect_.maxY() / full.height;
        }
    }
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

Quad Sprite::worldQuad() const {
    Quad q = localQuad();
    const Color4B c = vertexColor();
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->position = renderTransform_.apply(v->position);
        v->color = c;
    }
    return q;
}

void Sprite::draw() {
    if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    if (displayedOpacity_ == 0 || Node::drawOpacityScale() <= 0) return;
    // An empty render texture, shown the usual way, would only cost its fill.
    if (texture_->isKnownTransparent() && blend_.transparentLeavesTarget()) return;
    Renderer::shared().drawQuad(texture_, worldQuad(), blend_);
}

}  // namespace loom
