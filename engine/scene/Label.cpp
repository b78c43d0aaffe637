#include "engine/scene/Label.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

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
    Renderer::shared().drawQuad(texture_, q, blend_);
}

}  // namespace loom
