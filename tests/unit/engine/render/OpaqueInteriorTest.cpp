// opaqueInterior: the largest rectangle of pixels whose alpha is 255.
#include "engine/render/OpaqueInterior.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace loom;

namespace {

// Rows top first: '#' opaque, '+' nearly, '.' transparent.
std::vector<uint8_t> pixels(const std::vector<std::string>& rows) {
    std::vector<uint8_t> px;
    for (const std::string& row : rows)
        for (char c : row) px.insert(px.end(), {9, 9, 9, static_cast<uint8_t>(c == '#' ? 255 : c == '+' ? 254 : 0)});
    return px;
}

bool allOpaque(const std::vector<uint8_t>& px, int w, const PixelRect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] != 255) return false;
    return true;
}

TEST(OpaqueInteriorTest, FindsTheLargestOpaqueRectangle) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        PixelRect wanted;
    };
    const std::vector<Case> cases = {
        {"whole", {"###", "###"}, {0, 0, 3, 2}},
        {"none", {"...", "+++"}, {0, 0, 0, 0}},
        {"soft edge", {"+++++", "+###+", "+###+", "+++++"}, {1, 1, 3, 2}},
        {"a hole in the middle: the upper part, first from the top",
         {"#####", "#####", "##.##", "#####", "#####"},
         {0, 0, 5, 2}},
        {"a row of five beats a column of four", {"#....", "#####", "#....", "#...."}, {0, 1, 5, 1}},
        {"L shape", {"##...", "##...", "#####", "#####"}, {0, 2, 5, 2}},
        {"one pixel", {"...", ".#.", "..."}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        const std::vector<uint8_t> px = pixels(c.rows);
        const PixelRect got = opaqueInterior(px.data(), w, h);
        EXPECT_TRUE(got == c.wanted) << c.name << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
    EXPECT_TRUE(opaqueInterior(nullptr, 4, 4).empty());
}

TEST(OpaqueInteriorTest, AgreesWithEveryRectangleTried) {
    std::minstd_rand rng(3);
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + static_cast<int>(rng() % 9), h = 1 + static_cast<int>(rng() % 9);
        std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '#'));
        for (std::string& row : rows)
            for (char& c : row)
                if (rng() % 4 == 0) c = '.';
        const std::vector<uint8_t> px = pixels(rows);
        long long best = 0;
        for (int y0 = 0; y0 < h; ++y0)
            for (int x0 = 0; x0 < w; ++x0)
                for (int y1 = y0 + 1; y1 <= h; ++y1)
                    for (int x1 = x0 + 1; x1 <= w; ++x1)
                        if ((x1 - x0) * (y1 - y0) > best && allOpaque(px, w, {x0, y0, x1 - x0, y1 - y0}))
                            best = (x1 - x0) * (y1 - y0);
        const PixelRect got = opaqueInterior(px.data(), w, h);
        SCOPED_TRACE(round);
        EXPECT_EQ(static_cast<long long>(got.w) * got.h, best);
        EXPECT_TRUE(allOpaque(px, w, got));
    }
}

}  // namespace
