#include "GLTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Label.h"

#include <algorithm>

using namespace loom;
using namespace loom::testing;

namespace {

struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;  // rows from the top
    bool any() const { return maxX >= 0; }
};

Ink inkOf(const TextPicture& p) {
    Ink ink;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + 3] > 64) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

TextPicture render(const std::string& text, float size, Size box = {},
                   TextHAlignment h = TextHAlignment::Left, TextVAlignment v = TextVAlignment::Top,
                   const std::string& font = "Arial") {
    TextLayoutRequest req;
    req.text = text;
    req.fontName = font;
    req.fontSize = size;
    req.dimensions = box;
    req.hAlign = h;
    req.vAlign = v;
    TextPicture pic;
    EXPECT_TRUE(TextRasterizer::shared().render(req, pic));
    return pic;
}

TEST(TextRasterizerTest, AlignsTheTextInsideItsBox) {
    const Size box(300, 120);
    struct Case {
        const char* name;
        TextHAlignment h;
        TextVAlignment v;
        // where the ink must lie: 0 = near the start, 1 = centred, 2 = near the end
        int xPlace, yPlace;
    } cases[] = {
        {"left top", TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {"centre centre", TextHAlignment::Center, TextVAlignment::Center, 1, 1},
        {"right bottom", TextHAlignment::Right, TextVAlignment::Bottom, 2, 2},
        {"left bottom", TextHAlignment::Left, TextVAlignment::Bottom, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextPicture p = render("Hello", 30, box, c.h, c.v);
        ASSERT_EQ(p.width, 300);
        ASSERT_EQ(p.height, 120);
        Ink ink = inkOf(p);
        ASSERT_TRUE(ink.any());
        auto check = [](int place, int lo, int hi, int size) {
            if (place == 0) {
                EXPECT_LT(lo, size / 8);
            } else if (place == 1) {
                EXPECT_NEAR((lo + hi) / 2, size / 2, size / 10);
            } else if (place == 2) {
                EXPECT_GT(hi, size - size / 8);
            }
        };
        check(c.xPlace, ink.minX, ink.maxX, p.width);
        check(c.yPlace, ink.minY, ink.maxY, p.height);
    }
}

TEST(TextRasterizerTest, ATextAskedForAgainGivesTheSamePictureKeptOrNot) {
    const TextPicture first = render("Day1", 24, Size(120, 0), TextHAlignment::Center);
    const TextPicture kept = render("Day1", 24, Size(120, 0), TextHAlignment::Center);
    EXPECT_EQ(kept.rgba, first.rgba);
    EXPECT_EQ(kept.lines, first.lines);
    // Texts enough to push it out of the kept ones: rendered again alike.
    for (size_t i = 0; i <= TextRasterizer::kKeptPictures; ++i) render("Day" + std::to_string(i + 2), 24);
    const TextPicture again = render("Day1", 24, Size(120, 0), TextHAlignment::Center);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.rgba, first.rgba);
    EXPECT_NE(render("Day1", 25, Size(120, 0), TextHAlignment::Center).rgba, first.rgba) << "another size";
}

TEST(TextRasterizerTest, BreaksLinesAndWrapsWords) {
    struct Case {
        const char* name;
        std::string text;
        float boxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"line breaks", "one\ntwo\n three", 0, {"one", "two", " three"}},
        {"no box keeps one line", "one two three four", 0, {"one two three four"}},
        {"wraps at spaces", "one two three four", 120, {}},
        {"long word breaks inside", "abcdefghijklmnopqrstuvwxyz", 80, {}},
        {"empty", "", 0, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextPicture p = render(c.text, 24, Size(c.boxWidth, 0));
        if (!c.lines.empty()) {
            EXPECT_EQ(p.lines, c.lines);
            continue;
        }
        EXPECT_GT(p.lines.size(), 1u);
        std::string joined;
        for (auto& l : p.lines) {
            // Every wrapped line fits the box.
            TextPicture one = render(l, 24);
            EXPECT_LE(one.width, c.boxWidth) << l;
            joined += l;
        }
        std::string expected = c.text;
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
        EXPECT_EQ(joined, expected) << "no character lost";
    }
    // More lines make a taller picture when the box has no height.
    EXPECT_GT(render("a\nb\nc", 24).height, 2 * render("a", 24).height);
}

TEST(TextRasterizerTest, FindsFontsAndFallsBack) {
    TextRasterizer& r = TextRasterizer::shared();
    EXPECT_FALSE(r.resolveFont("Arial").empty());
    EXPECT_FALSE(r.resolveFont("Fonts/NoSuchFont.ttf").empty()) << "a system face stands in";
    TextPicture p = render("Hi", 20, {}, TextHAlignment::Left, TextVAlignment::Top, "Fonts/NoSuchFont.ttf");
    EXPECT_TRUE(inkOf(p).any());
}

class LabelTest : public GLTest {
protected:
    int frameWidth() const override { return 200; }
    int frameHeight() const override { return 100; }
};

TEST_F(LabelTest, DrawsItsTextInsideItsBoxInItsColour) {
    Label* l = Label::create("Day1", "Arial", 28, Size(120, 60), TextHAlignment::Center, TextVAlignment::Center);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(120, 60));
    l->setColor(Color3B{255, 0, 0});
    l->setPosition(Point(100, 50));  // anchored at its centre: box from (40, 20) to (160, 80)
    drawNodeFrame(l);

    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ScreenCapture::readFramePixels(px, w, h);
    int inside = 0, outside = 0, notRed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            if (p[0] < 40) continue;
            int by = h - 1 - y;
            bool in = x >= 40 && x < 160 && by >= 20 && by < 80;
            (in ? inside : outside)++;
            if (p[1] > 10 || p[2] > 10) ++notRed;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(notRed, 0);
}

TEST_F(LabelTest, SetStringLaysOutAgain) {
    Label* l = Label::create("a", "Arial", 20);
    ASSERT_NE(l, nullptr);
    float narrow = l->getContentSize().width;
    l->setString("a much longer text");
    EXPECT_EQ(l->getString(), "a much longer text");
    EXPECT_GT(l->getContentSize().width, narrow * 4);
    l->setString("two\nlines");
    EXPECT_EQ(l->lines().size(), 2u);
}

}  // namespace
