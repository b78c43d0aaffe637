// PixelBounds: rectangles of a picture found from its pixels, once, when
// the picture is decoded or made.
//
// - opaqueInterior: a large rectangle in which every pixel is fully opaque.
//   A panel's picture is opaque but for its rounded corners or its shadow;
//   drawn at full opacity it hides whatever lies under that rectangle, so
//   what is drawn below it there need not be drawn (OpaqueCover). It is
//   found around the picture's centre, as large as its rows' opaque runs
//   through the centre column allow (not always the largest one), and is
//   empty when the centre pixel is not opaque.
// - paintedBounds: the smallest rectangle holding every pixel that is not
//   fully transparent (a label's text in its box); empty when none is.
//
//     PixelRect in = PixelRect::opaqueInterior(rgba, width, height);
//     if (!in.empty()) ... in.left, in.top (rows top first), in.width, in.height
#pragma once

#include <cstdint>

namespace loom {

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;  // pixels, top row first

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }

    // `rgba`: width x height pixels of four bytes, rows top first (alpha the
    // fourth byte).
    static PixelRect opaqueInterior(const uint8_t* rgba, int width, int height);
    static PixelRect paintedBounds(const uint8_t* rgba, int width, int height);
};

}  // namespace loom
