#include "engine/render/PixelBounds.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace loom {

PixelRect PixelRect::opaqueInterior(const uint8_t* rgba, int width, int height) {
    PixelRect none;
    if (!rgba || width <= 0 || height <= 0) return none;
    auto opaque = [&](int x, int y) {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] == 255;
    };
    const int cx = width / 2, cy = height / 2;
    if (!opaque(cx, cy)) return none;
    // Each row's run of opaque pixels through the centre column, [from, to).
    std::vector<int> from(static_cast<size_t>(height), 0), to(static_cast<size_t>(height), 0);
    int top = cy, bottom = cy + 1;  // the rows whose run holds the centre column
    for (int y = 0; y < height; ++y) {
        if (!opaque(cx, y)) continue;
        int l = cx, r = cx + 1;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r < width && opaque(r, y)) ++r;
        from[static_cast<size_t>(y)] = l;
        to[static_cast<size_t>(y)] = r;
    }
    while (top > 0 && opaque(cx, top - 1)) --top;
    while (bottom < height && opaque(cx, bottom)) ++bottom;

    // Grow a band of rows from the centre row, one row at a time on the side
    // whose next run is the wider, keeping the band of the largest area.
    int a = cy, b = cy + 1;
    int l = from[static_cast<size_t>(cy)], r = to[static_cast<size_t>(cy)];
    PixelRect best{l, a, r - l, b - a};
    while (a > top || b < bottom) {
        const int up = a > top ? to[static_cast<size_t>(a - 1)] - from[static_cast<size_t>(a - 1)] : -1;
        const int down = b < bottom ? to[static_cast<size_t>(b)] - from[static_cast<size_t>(b)] : -1;
        const int y = up >= down ? --a : b++;
        l = std::max(l, from[static_cast<size_t>(y)]);
        r = std::min(r, to[static_cast<size_t>(y)]);
        if (static_cast<long>(r - l) * (b - a) > static_cast<long>(best.width) * best.height) best = {l, a, r - l, b - a};
    }
    return best;
}

PixelRect PixelRect::paintedBounds(const uint8_t* rgba, int width, int height) {
    PixelRect none;
    if (!rgba || width <= 0 || height <= 0) return none;
    const size_t w = static_cast<size_t>(width);
    int left = width, right = 0, top = height, bottom = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * w * 4;
        int x = 0;
        while (x < width && row[static_cast<size_t>(x) * 4 + 3] == 0) ++x;
        if (x == width) continue;
        int end = width;
        while (row[static_cast<size_t>(end - 1) * 4 + 3] == 0) --end;
        left = std::min(left, x);
        right = std::max(right, end);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (right <= left) return none;
    return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace loom
