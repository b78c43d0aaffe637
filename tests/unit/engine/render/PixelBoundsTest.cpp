// The rectangles found in a picture's alpha: the opaque interior a panel
// hides things under, and the box of a label's painted pixels.
#include "engine/render/PixelBounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace loom;

namespace {

// Rows of alpha as characters: '#' 255, '+' 128, '.' 0.
std::vector<uint8_t> picture(const std::vector<std::string>& rows) {
    std::vector<uint8_t> px;
    for (const std::string& row : rows)
        for (char c : row) {
            const uint8_t a = c == '#' ? 255 : c == '+' ? 128 : 0;
            px.insert(px.end(), {a, a, a, a});
        }
    return px;
}

struct Case {
    const char* name;
    std::vector<std::string> rows;
    PixelRect interior, painted;
};

}  // namespace

TEST(PixelBoundsTest, FindsTheOpaqueInteriorAndThePaintedBox) {
    const Case cases[] = {
        {"opaque", {"####", "####", "####"}, {0, 0, 4, 3}, {0, 0, 4, 3}},
        // A panel: soft rounded corners and a shadow row below.
        {"panel",
         {".+####+.", "+######+", "########", "########", "+######+", ".+####+.", "..++++.."},
         {1, 1, 6, 4},
         {0, 0, 8, 7}},
        // A tall panel keeps its height over its width.
        {"tall", {"..##..", ".####.", ".####.", ".####.", ".####.", "..##.."}, {1, 1, 4, 4}, {1, 0, 4, 6}},
        {"hole in the middle", {"#####", "##.##", "#####"}, {}, {0, 0, 5, 3}},
        // Text at the top of its box.
        {"text", {"......", ".+#+..", "..#...", "......", "......"}, {}, {1, 1, 3, 2}},
        {"transparent", {"...", "...", "..."}, {}, {}},
    };
    for (const Case& c : cases) {
        const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        const std::vector<uint8_t> px = picture(c.rows);
        const PixelRect in = PixelRect::opaqueInterior(px.data(), w, h);
        const PixelRect painted = PixelRect::paintedBounds(px.data(), w, h);
        EXPECT_TRUE(in == c.interior) << c.name << ": interior " << in.left << "," << in.top << " " << in.width << "x"
                                      << in.height;
        EXPECT_TRUE(painted == c.painted) << c.name << ": painted " << painted.left << "," << painted.top << " "
                                          << painted.width << "x" << painted.height;
        // Every pixel of the interior is opaque.
        for (int y = in.top; y < in.top + in.height; ++y)
            for (int x = in.left; x < in.left + in.width; ++x)
                EXPECT_EQ(c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)], '#') << c.name;
    }
}
