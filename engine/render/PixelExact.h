// Pixel-exact quads, and the pixels a quad shades.
//
// Both look at a quad as it lands in the pixels of the target it is drawn
// into: pixel = origin + point * scale, per axis.
#pragma once

#include "engine/base/Rect.h"
#include "engine/render/Quad.h"

namespace loom {

struct PixelMapping {
    float originX = 0, originY = 0, scaleX = 1, scaleY = 1;
};

// Whether the quad is an upright rectangle on whole pixels whose texels (of a
// w x h texture) fall one to one on its pixels, flipped or not: sampling it
// nearest shows what linear filtering shows.
bool mapsTexelsToPixels(const Quad& quad, int w, int h, const PixelMapping& mapping);

// The area in pixels of the convex polygon (`count` corners in order, in
// pixels) inside `clip` (pixels): what a draw of it shades.
float shadedArea(const Point* corners, int count, const Rect& clip);

}  // namespace loom
