#include "engine/base/Rect.h"

#include <algorithm>

namespace loom {

Rect Rect::unionWith(const Rect& r) const {
    float x0 = std::min(minX(), r.minX());
    float y0 = std::min(minY(), r.minY());
    float x1 = std::max(maxX(), r.maxX());
    float y1 = std::max(maxY(), r.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace loom
