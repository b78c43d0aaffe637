// OpaqueInterior: the largest upright rectangle of a picture's pixels whose
// every alpha is 255, found once from the decoded pixels. Whatever a
// picture drawn opaque there lays over those pixels of the screen is
// replaced, so what lies under it need not be drawn (StillBackdrop leaves
// that part of its copy out).
//
//     PixelRect inside = opaqueInterior(rgba, width, height);  // rows top first
#pragma once

#include <cstdint>

namespace loom {

// Pixels: x from the left, y from the top row; empty when w or h is 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Of the largest area; among equal ones, the first found from the top.
PixelRect opaqueInterior(const uint8_t* rgba, int width, int height);

}  // namespace loom
