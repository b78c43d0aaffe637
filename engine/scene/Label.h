// Label: a line or box of text in a TrueType font, drawn from a texture the
// label renders whenever its text or layout changes.
//
// Font sizes are in points (one point is one frame pixel); game code divides
// them by the content scale factor itself. The text colour is the node
// colour; opacity works as on any node. With dimensions, the text wraps to
// the box's width and aligns inside it; without, the label is as large as
// its text. The rendered texture keeps its pixels, so it comes back by
// itself after a lost GL context.
//
//     Label* l = Label::create("Day1", "Fonts/GROBOLD.ttf", 17.5f / factor);
//     l->setColor(Color3B{0, 0, 0});
//     box->addChild(l, 1);
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace loom {

class Texture2D;

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlign,
                         TextVAlignment vAlign = TextVAlignment::Top);
    ~Label() override;

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    Texture2D* getTexture() const { return texture_; }
    // The lines as laid out (after wrapping).
    const std::vector<std::string>& lines() const { return lines_; }

    void draw() override;

protected:
    Label() = default;
    void updateTexture();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    BlendFunc blend_ = BlendFunc::premultiplied();
    Texture2D* texture_ = nullptr;
    std::vector<std::string> lines_;
};

}  // namespace loom
