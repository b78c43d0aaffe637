// TextRasterizer: lays out and renders text with FreeType into a coverage
// picture (premultiplied white: every channel holds the glyph coverage), so
// a label tints it with its vertex colour.
//
// Layout: '\n' breaks lines; with a box width, words wrap to fit it (a word
// wider than the box is broken between characters). Without a box the
// picture is as large as the text; with one it is the box's size, the text
// aligned inside it and cut off where it overflows.
//
// Font names: a file name (".ttf"/".otf") resolves below the resource
// directory, then as given; any other name (a system font such as "Arial")
// looks for "fonts/<name>.ttf" below the resource directory and falls back to
// a face installed with the system (Liberation Sans, then DejaVu Sans).
#pragma once

#include "engine/base/Size.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace loom {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextLayoutRequest {
    std::string text;        // UTF-8
    std::string fontName;
    float fontSize = 12;     // pixels of the picture (one point is one frame pixel)
    Size dimensions;         // 0 x 0: fit the text; width only: wrap, height fits
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

struct TextPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;        // premultiplied white, top row first
    std::vector<std::string> lines;   // the lines after wrapping
};

class TextRasterizer {
public:
    static TextRasterizer& shared();

    // The font file a name stands for, or empty if none can be found.
    std::string resolveFont(const std::string& fontName) const;
    // False if no font could be loaded at all (the picture is then empty).
    // The last few pictures are kept: a panel laying out its labels (or
    // building the same label twice) renders each text once.
    bool render(const TextLayoutRequest& request, TextPicture& out);
    static constexpr size_t kKeptPictures = 32;
    static constexpr size_t kKeptBytes = 4u << 20;

private:
    TextRasterizer();
    ~TextRasterizer();
    void* faceFor(const std::string& path);  // FT_Face, cached by path
    bool renderWithFont(const TextLayoutRequest& request, TextPicture& out);

    struct Kept {
        std::string key;  // the request and the font file it resolved to
        TextPicture picture;
    };
    std::deque<Kept> kept_;  // newest last
    size_t keptBytes_ = 0;

    void* library_ = nullptr;
    std::vector<std::pair<std::string, void*>> faces_;
};

}  // namespace loom
