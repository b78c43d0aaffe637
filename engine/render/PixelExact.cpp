#include "engine/render/PixelExact.h"

#include <cmath>

namespace loom {

bool mapsTexelsToPixels(const Quad& q, int w, int h, const PixelMapping& m) {
    // A thousandth of a pixel off moves a linear sample by less than a
    // filter weight's step.
    constexpr float kSlack = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    auto whole = [](float a) { return std::fabs(a - std::floor(a + 0.5f)) <= kSlack; };
    auto px = [&m](const Vertex& v) { return m.originX + v.position.x * m.scaleX; };
    auto py = [&m](const Vertex& v) { return m.originY + v.position.y * m.scaleY; };
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float x0 = px(q.bl), x1 = px(q.br);
    const float y0 = py(q.bl), y1 = py(q.tl);
    const float s0 = q.bl.u * fw, s1 = q.br.u * fw;
    const float t0 = q.bl.v * fh, t1 = q.tl.v * fh;
    const bool upright = same(px(q.tl), x0) && same(px(q.tr), x1) && same(py(q.br), y0) && same(py(q.tr), y1) &&
                         same(q.tl.u * fw, s0) && same(q.tr.u * fw, s1) && same(q.br.v * fh, t0) &&
                         same(q.tr.v * fh, t1);
    return upright && whole(x0) && whole(y0) && whole(s0) && whole(t0) && same(std::fabs(s1 - s0), std::fabs(x1 - x0)) &&
           same(std::fabs(t1 - t0), std::fabs(y1 - y0));
}

namespace {

// Keeps the part of the polygon on the inner side of one clip edge
// (Sutherland-Hodgman): `inside` says whether a point is in, `cross` where
// the edge meets the segment between two points.
template <class Inside, class Cross>
int clipEdge(const Point* in, int n, Point* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % n];
        const bool ai = inside(a), bi = inside(b);
        if (ai) out[m++] = a;
        if (ai != bi) out[m++] = cross(a, b);
    }
    return m;
}

}  // namespace

float shadedArea(const Point* corners, int count, const Rect& clip) {
    // A convex polygon of up to four corners gains at most one corner per edge.
    constexpr int kMax = 4 + 4;
    if (count < 3 || count > 4 || clip.size.width <= 0 || clip.size.height <= 0) return 0;
    Point a[kMax], b[kMax];
    bool inside = true;
    const float x0 = clip.minX(), x1 = clip.maxX(), y0 = clip.minY(), y1 = clip.maxY();
    for (int i = 0; i < count; ++i) {
        a[i] = corners[i];
        inside = inside && a[i].x >= x0 && a[i].x <= x1 && a[i].y >= y0 && a[i].y <= y1;
    }
    int n = count;
    auto atX = [](float x) {
        return [x](const Point& p, const Point& q) {
            const float t = (x - p.x) / (q.x - p.x);
            return Point(x, p.y + t * (q.y - p.y));
        };
    };
    auto atY = [](float y) {
        return [y](const Point& p, const Point& q) {
            const float t = (y - p.y) / (q.y - p.y);
            return Point(p.x + t * (q.x - p.x), y);
        };
    };
    if (!inside) {  // most draws lie inside their target whole
        n = clipEdge(a, n, b, [x0](const Point& p) { return p.x >= x0; }, atX(x0));
        n = clipEdge(b, n, a, [x1](const Point& p) { return p.x <= x1; }, atX(x1));
        n = clipEdge(a, n, b, [y0](const Point& p) { return p.y >= y0; }, atY(y0));
        n = clipEdge(b, n, a, [y1](const Point& p) { return p.y <= y1; }, atY(y1));
    }
    float twice = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = a[i];
        const Point& q = a[(i + 1) % n];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace loom
