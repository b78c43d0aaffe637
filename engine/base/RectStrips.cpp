#include "engine/base/RectStrips.h"

#include <algorithm>

namespace loom {

std::vector<Rect> coverWithStrips(const std::vector<Rect>& rects) {
    std::vector<float> edges;
    for (const Rect& r : rects) {
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        edges.push_back(r.minY());
        edges.push_back(r.maxY());
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Rect> strips;
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        const float y0 = edges[k], y1 = edges[k + 1];
        float x0 = 0, x1 = 0;
        bool any = false;
        // Every rect's edges are among the strip edges: a rect covers a
        // strip's rows wholly or not at all.
        for (const Rect& r : rects) {
            if (r.size.width <= 0 || r.size.height <= 0 || r.minY() > y0 || r.maxY() < y1) continue;
            x0 = any ? std::min(x0, r.minX()) : r.minX();
            x1 = any ? std::max(x1, r.maxX()) : r.maxX();
            any = true;
        }
        if (!any) continue;
        if (!strips.empty()) {
            Rect& last = strips.back();
            if (last.maxY() == y0 && last.minX() == x0 && last.maxX() == x1) {
                last.size.height = y1 - last.minY();
                continue;
            }
        }
        strips.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
    return strips;
}

}  // namespace loom
