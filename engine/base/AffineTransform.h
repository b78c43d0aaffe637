// AffineTransform: a 2D affine map
//     x' = a*x + c*y + tx
//     y' = b*x + d*y + ty
// Node transforms compose as child-to-parent, then parent-to-world.
#pragma once

#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace loom {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Clockwise rotation in degrees, the engine's convention for rotation.
    static AffineTransform rotationDegrees(float degrees);

    Point apply(const Point& p) const;
    // The axis-aligned bounding box of the transformed rect.
    Rect applyToRect(const Rect& r) const;

    // this * other: apply `this` first, then `other`.
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform inverted() const;
};

}  // namespace loom
