#include "engine/scene/Label.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/OpaqueCover.h"

#include <algorithm>

namespace loom {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    return finishCreate(l, l->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign));
}

Label::~Label() { releaseAndClear(texture_); }

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void Label::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    updateTexture();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    updateTexture();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    updateTexture();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    hAlign_ = a;
    updateTexture();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    vAlign_ = a;
    updateTexture();
}

void Label::updateTexture() {
    TextLayoutRequest req;
    req.text = text_;
    req.fontName = fontName_;
    req.fontSize = fontSize_;
    req.dimensions = dimensions_;
    req.hAlign = hAlign_;
    req.vAlign = vAlign_;
    TextPicture pic;
    if (!TextRasterizer::shared().render(req, pic)) {
        // No font at all: keep the box (or nothing) and draw nothing.
        lines_.clear();
        releaseAndClear(texture_);
        setContentSize(dimensions_);
        return;
    }
    lines_ = pic.lines;
    if (texture_) {
        texture_->updatePixels(pic.rgba.data(), pic.width, pic.height);
    } else {
        Texture2D* t = Texture2D::createWithPixels(pic.rgba.data(), pic.width, pic.height);
        assignRetained(texture_, t);
    }
    // Into the atlas now, while what makes the label runs: a copy made when
    // it is first drawn would wait for the frame's drawing so far.
    if (texture_) Renderer::shared().placeInSpriteAtlas(*texture_);
    // One point is one frame pixel: the text picture is drawn 1:1.
    setContentSize(Size(static_cast<float>(pic.width), static_cast<float>(pic.height)));
}

void Label::draw() {
    if (!texture_ || text_.empty()) return;
    const AffineTransform& t = renderTransform();
    const Size& s = getContentSize();
    float alpha = getDisplayedOpacity() / 255.0f * Node::drawOpacityScale();
    const Color3B& c = getDisplayedColor();
    Color4B col{static_cast<uint8_t>(c.r * alpha + 0.5f), static_cast<uint8_t>(c.g * alpha + 0.5f),
                static_cast<uint8_t>(c.b * alpha + 0.5f), static_cast<uint8_t>(255 * alpha + 0.5f)};
    Quad q;
    q.bl = {t.apply(Point(0, 0)), col, 0, 1};
    q.br = {t.apply(Point(s.width, 0)), col, 1, 1};
    q.tl = {t.apply(Point(0, s.height)), col, 0, 0};
    q.tr = {t.apply(Point(s.width, s.height)), col, 1, 0};
    auto submit = [&] { Renderer::shared().drawQuad(texture_, q, blend_); };
    // A box of text is mostly transparent: only the box around its painted
    // pixels (a texel more each side, which filtering reaches) is shaded,
    // where that saves enough, and nothing a panel drawn later hides.
    const float w = static_cast<float>(texture_->pixelsWide()), h = static_cast<float>(texture_->pixelsHigh());
    const PixelRect painted = texture_->paintedBounds();
    if (painted.empty() && blend_.transparentLeavesTarget()) return;
    const Rect whole = t.applyToRect(Rect(Point(), s));
    Rect box = whole;
    if (!painted.empty() && w > 0 && h > 0 && blend_.transparentLeavesTarget()) {
        const float x0 = std::max(0.0f, (painted.left - 1) / w), x1 = std::min(1.0f, (painted.left + painted.width + 1) / w);
        const float y0 = std::max(0.0f, (painted.top - 1) / h), y1 = std::min(1.0f, (painted.top + painted.height + 1) / h);
        box = t.applyToRect(Rect(x0 * s.width, (1 - y1) * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height));
    }
    const float saved = whole.size.width * whole.size.height - box.size.width * box.size.height;
    const bool clip = saved >= 2 * OpaqueCover::kLeastHiddenPerPiece;
    const OpaqueCover& covers = OpaqueCover::shared();
    if (!clip && !covers.hidesAnything()) {
        submit();
        return;
    }
    covers.drawUncovered(clip ? box : whole, clip, submit);
}

}  // namespace loom
