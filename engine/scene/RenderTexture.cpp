#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/base/RectStrips.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace loom {

namespace {
constexpr long kMaxPixels = 8192;
}

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    return finishCreate(rt, rt->initWithWidthAndHeight(width, height));
}

RenderTexture* RenderTexture::createOfPixels(int pixelsWide, int pixelsHigh) {
    auto* rt = new RenderTexture();
    if (!rt->Node::init() || !rt->initWithPixels(pixelsWide, pixelsHigh)) {
        rt->release();
        return nullptr;
    }
    rt->drawingPoints_ =
        Size(static_cast<float>(rt->texture_->pixelsWide()), static_cast<float>(rt->texture_->pixelsHigh()));
    rt->sprite_->setVisible(false);
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    dropWaitingPictures();
    Renderer& r = Renderer::shared();
    if (fbo_ && fboGeneration_ == r.contextGeneration() && r.hasContext()) {
        GLuint f = fbo_;
        glDeleteFramebuffers(1, &f);
    }
    releaseAndClear(texture_);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (!Node::init()) return false;
    const float f = Texture2D::contentScaleFactor();
    long pw = std::lround(static_cast<double>(width) * f);
    long ph = std::lround(static_cast<double>(height) * f);
    // A size from a missing picture (0) or a runaway one still gives a
    // texture the game can draw into; the log says what happened.
    if (pw < 1 || ph < 1 || pw > kMaxPixels || ph > kMaxPixels) {
        log("render texture of %d x %d points is out of range; using %ld x %ld pixels", width, height,
            std::clamp(pw, 1L, kMaxPixels), std::clamp(ph, 1L, kMaxPixels));
        pw = std::clamp(pw, 1L, kMaxPixels);
        ph = std::clamp(ph, 1L, kMaxPixels);
    }
    return initWithPixels(static_cast<int>(pw), static_cast<int>(ph));
}

bool RenderTexture::initWithPixels(int pixelsWide, int pixelsHigh) {
    pixelsWide = std::clamp(pixelsWide, 1, static_cast<int>(kMaxPixels));
    pixelsHigh = std::clamp(pixelsHigh, 1, static_cast<int>(kMaxPixels));
    Texture2D* tex = Texture2D::createRenderTarget(pixelsWide, pixelsHigh);
    if (!tex) return false;
    assignRetained(texture_, tex);
    texture_->setAntiAliasTexParameters();

    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    // GL keeps the bottom row first; the sprite shows it the right way up.
    sprite_->setFlipY(true);
    setContentSize(sprite_->getContentSize());
    setAnchorPoint(Point(0.5f, 0.5f));
    sprite_->setPosition(Point(getContentSize().width / 2, getContentSize().height / 2));
    addChild(sprite_);
    return true;
}

bool RenderTexture::ensureFramebuffer() {
    Renderer& r = Renderer::shared();
    if (!r.hasContext()) return false;
    const unsigned int name = texture_->glName();
    if (!name) return false;
    if (fbo_ && fboGeneration_ == r.contextGeneration() && fboTexture_ == name) return true;
    if (fbo_ && fboGeneration_ == r.contextGeneration()) {
        GLuint old = fbo_;
        glDeleteFramebuffers(1, &old);
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
        glDeleteFramebuffers(1, &f);
        fbo_ = 0;
        log("render texture framebuffer incomplete");
        return false;
    }
    fbo_ = f;
    fboTexture_ = name;
    fboGeneration_ = r.contextGeneration();
    return true;
}

void RenderTexture::setShownParts(const std::vector<Rect>& parts) {
    if (!sprite_) return;
    const float f = Texture2D::contentScaleFactor();
    const Size size = getContentSize();
    auto inPixels = [f](float v, bool up) { return (up ? std::ceil(v * f) : std::floor(v * f)) / f; };
    std::vector<Rect> inside;
    for (const Rect& part : parts) {
        const float x0 = std::max(0.0f, inPixels(part.minX(), false));
        const float y0 = std::max(0.0f, inPixels(part.minY(), false));
        const float x1 = std::min(size.width, inPixels(part.maxX(), true));
        const float y1 = std::min(size.height, inPixels(part.maxY(), true));
        if (x1 > x0 && y1 > y0) inside.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
    // Widened parts may overlap; strips never do. The display sprite fills
    // this node, so the parts are its own local rects as well.
    sprite_->setDrawnParts(coverWithStrips(inside));
}

void RenderTexture::setShownBounds(const std::vector<Rect>& parts) {
    shownBounds_ = Rect();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Rect& part : parts) {
        if (part.size.width <= 0 || part.size.height <= 0) continue;
        x0 = any ? std::min(x0, part.minX()) : part.minX();
        y0 = any ? std::min(y0, part.minY()) : part.minY();
        x1 = any ? std::max(x1, part.maxX()) : part.maxX();
        y1 = any ? std::max(y1, part.maxY()) : part.maxY();
        any = true;
    }
    if (!any) return;
    // A texel more on each side: what filtering takes from the edge texels.
    const float texel = 1.0f / Texture2D::contentScaleFactor();
    shownBounds_ = Rect(x0 - texel, y0 - texel, x1 - x0 + 2 * texel, y1 - y0 + 2 * texel);
}

bool RenderTexture::isEmpty() const { return waiting_.empty() && texture_ && texture_->isKnownTransparent(); }

void RenderTexture::begin() {
    if (drawing_) return;
    drawWaitingPictures(true);
    beginDrawing();
}

void RenderTexture::beginDrawing() {
    if (drawing_ || !ensureFramebuffer()) return;
    texture_->setKnownTransparent(false);
    const Size pts = drawingPoints_.width > 0 ? drawingPoints_ : texture_->contentSize();
    Renderer::shared().pushRenderTarget(fbo_, texture_->pixelsWide(), texture_->pixelsHigh(), pts.width,
                                        pts.height);
    // A scene fade dims what the screen shows, not what is drawn in here.
    savedOpacityScale_ = Node::drawOpacityScale();
    Node::setDrawOpacityScale(1);
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (drawing_) Renderer::shared().clear({r, g, b, a});
}

void RenderTexture::end() {
    if (!drawing_) return;
    Renderer::shared().popRenderTarget();
    Node::setDrawOpacityScale(savedOpacityScale_);
    drawing_ = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Clearing a transparent texture to transparent changes nothing (and
    // leaves one not drawn into yet without GL storage).
    const bool toTransparent = r == 0 && g == 0 && b == 0 && a == 0;
    if (!drawing_) dropWaitingPictures();  // they would be cleared away
    if (toTransparent && !drawing_ && isEmpty()) return;
    // One with no GL storage yet gets it filled with the colour when first
    // drawn into or shown (a scene being built does not pay for it).
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    if (!drawing_ && texture_->fillTargetWhenMade({byte(r), byte(g), byte(b), byte(a)})) {
        texture_->setKnownTransparent(toTransparent);
        return;
    }
    beginWithClear(r, g, b, a);
    const bool wasDrawing = drawing_;
    end();
    if (wasDrawing) texture_->setKnownTransparent(toTransparent);
}

void RenderTexture::leaveUnfilledUnder(const Node* first) {
    if (drawing_ || texture_->nameIsCurrent()) return;
    const auto* picture = dynamic_cast<const Sprite*>(first);
    const Size pts = drawingPoints_.width > 0 ? drawingPoints_ : texture_->contentSize();
    if (picture && picture->replacesAll(Rect(0, 0, pts.width, pts.height))) texture_->makeTargetUnfilled();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    if (waiting_.empty()) leaveUnfilledUnder(node);
    begin();
    if (!drawing_) return;
    node->visit(AffineTransform::identity());
    end();
}

void RenderTexture::drawPictureWhenReady(Sprite* picture) {
    if (!picture) return;
    Texture2D* pixels = picture->getTexture();
    const bool decoding = pixels && pixels->isDecodePending();
    if (waiting_.empty() && !decoding) {
        drawNode(picture);
        return;
    }
    picture->retain();
    waiting_.push_back(picture);
    if (!decoding) return;
    // The cache says when the picture is uploaded; until then it is not
    // looked at. Kept alive until that upload has been answered.
    retain();
    const bool asked = TextureCache::shared().whenUploaded(pixels, [this](Texture2D*) {
        // Not drawn for a render texture nobody else holds any more.
        if (referenceCount() > 1) drawWaitingPictures(false);
        release();
    });
    if (!asked) release();  // drawn when shown, drawn into or read
}

void RenderTexture::drawWaitingPictures(bool all) {
    // Without a context they wait for the next one.
    if (waiting_.empty() || drawing_ || !Renderer::shared().hasContext()) return;
    size_t drawn = 0;
    while (drawn < waiting_.size()) {
        Texture2D* pixels = waiting_[drawn]->getTexture();
        if (!all && pixels && pixels->isDecodePending()) break;
        ++drawn;
    }
    if (drawn == 0) return;
    // Taken out first: a picture is drawn once, whatever drawing it starts.
    std::vector<Sprite*> pictures(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(drawn));
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(drawn));
    for (Sprite* picture : pictures) {
        leaveUnfilledUnder(picture);
        beginDrawing();
        if (drawing_) {
            picture->visit(AffineTransform::identity());
            end();
        }
        picture->release();
    }
}

void RenderTexture::dropWaitingPictures() {
    for (Sprite* picture : waiting_) picture->release();
    waiting_.clear();
}

void RenderTexture::visit(const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    drawWaitingPictures(true);
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    // Only an upright picture's bounds are one rect on the screen.
    const bool clipped = shownBounds_.size.width > 0 && toWorld.b == 0 && toWorld.c == 0;
    if (clipped) Renderer::shared().pushScissor(toWorld.applyToRect(shownBounds_));
    Node::visit(parentToWorld);
    if (clipped) Renderer::shared().popScissor();
}

bool RenderTexture::readPixels(Image& out) {
    Renderer& r = Renderer::shared();
    if (!r.hasContext()) return false;
    drawWaitingPictures(true);
    std::vector<uint8_t> px;
    const unsigned int name = texture_->glName();
    if (!ScreenCapture::readTexturePixels(name, texture_->pixelsWide(), texture_->pixelsHigh(), px)) return false;
    if (!out.initWithRawRGBA(px.data(), texture_->pixelsWide(), texture_->pixelsHigh(), true)) return false;
    out.flipVertically();
    return true;
}

}  // namespace loom
