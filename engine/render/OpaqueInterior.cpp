#include "engine/render/OpaqueInterior.h"

#include <cstddef>
#include <vector>

namespace loom {

PixelRect opaqueInterior(const uint8_t* rgba, int width, int height) {
    PixelRect best;
    if (!rgba || width <= 0 || height <= 0) return best;
    // Row by row, each column's run of opaque pixels ending at this row;
    // the largest rectangle under that skyline, by a stack of rising runs.
    std::vector<int> run(static_cast<size_t>(width), 0);
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(width) + 1);
    long long bestArea = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            int& r = run[static_cast<size_t>(x)];
            r = row[x * 4 + 3] == 255 ? r + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = x < width ? run[static_cast<size_t>(x)] : 0;
            while (!stack.empty() && run[static_cast<size_t>(stack.back())] >= h) {
                const int top = run[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = static_cast<long long>(top) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = PixelRect{left, y - top + 1, x - left, top};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace loom
