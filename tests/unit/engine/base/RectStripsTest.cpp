#include "engine/base/RectStrips.h"

#include <gtest/gtest.h>

#include <string>

using namespace loom;

namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool inAny(const std::vector<Rect>& rects, const Point& p) {
    for (const Rect& r : rects)
        if (p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY()) return true;
    return false;
}

std::string show(const std::vector<Rect>& rects) {
    std::string s;
    for (const Rect& r : rects)
        s += "(" + std::to_string(static_cast<int>(r.minX())) + "," + std::to_string(static_cast<int>(r.minY())) +
             " " + std::to_string(static_cast<int>(r.size.width)) + "x" +
             std::to_string(static_cast<int>(r.size.height)) + ")";
    return s;
}

}  // namespace

// Drawn once each, the strips must reach every pixel of the set once and
// nothing outside the set's bounds: a pixel drawn twice, or one left out,
// would lay a brush's stroke twice or not at all there.
TEST(RectStrips, AtMostSoManyStripsStillCoverTheSetOnceWithinItsBounds) {
    struct Case {
        const char* what;
        std::vector<Rect> rects;
        size_t most;
        float joinBelow;
    } cases[] = {
        {"nothing", {}, 4, 0},
        {"one", {Rect(3, 4, 10, 20)}, 1, 0},
        {"a diagonal of overlapping squares",
         {Rect(0, 0, 10, 10), Rect(6, 6, 10, 10), Rect(12, 12, 10, 10), Rect(18, 18, 10, 10)}, 2, 0},
        {"apart, fewer strips than rects",
         {Rect(0, 0, 10, 10), Rect(40, 30, 10, 10), Rect(0, 60, 10, 10), Rect(40, 90, 10, 10)}, 3, 0},
        {"side by side in the same rows", {Rect(0, 0, 10, 10), Rect(50, 0, 10, 10), Rect(20, 5, 5, 30)}, 2, 0},
        {"joins that add little", {Rect(0, 0, 10, 10), Rect(1, 10, 10, 10), Rect(2, 20, 10, 10)}, 16, 50},
        {"no count still gives a strip", {Rect(0, 0, 10, 10), Rect(30, 40, 10, 10)}, 0, 0},
        {"more allowed than needed", {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10)}, 16, 0},
    };
    for (const auto& c : cases) {
        const std::vector<Rect> strips = coverWithStrips(c.rects, c.most, c.joinBelow);
        EXPECT_LE(strips.size(), std::max<size_t>(c.most, 1)) << c.what;
        EXPECT_EQ(strips.empty(), c.rects.empty()) << c.what;
        for (size_t i = 0; i < strips.size(); ++i)
            for (size_t j = i + 1; j < strips.size(); ++j)
                EXPECT_FALSE(overlap(strips[i], strips[j])) << c.what << ": " << show(strips);
        if (c.rects.empty()) continue;
        Rect bounds = c.rects.front();
        for (const Rect& r : c.rects) bounds = bounds.unionWith(r);
        for (const Rect& s : strips) {
            EXPECT_TRUE(s.minX() >= bounds.minX() && s.minY() >= bounds.minY() && s.maxX() <= bounds.maxX() &&
                        s.maxY() <= bounds.maxY())
                << c.what << ": " << show(strips);
        }
        // Every unit square of every rect (the rects sit on whole numbers).
        for (const Rect& r : c.rects)
            for (float x = r.minX() + 0.5f; x < r.maxX(); x += 1)
                for (float y = r.minY() + 0.5f; y < r.maxY(); y += 1)
                    ASSERT_TRUE(inAny(strips, Point(x, y))) << c.what << " leaves out " << x << "," << y;
    }
}

TEST(RectStrips, PastTheCountTheNeighboursWhoseJointBoxAddsLeastJoin) {
    // Three rows of squares: the two near ones join, the far one stays.
    const std::vector<Rect> strips =
        coverWithStrips({Rect(0, 0, 10, 10), Rect(2, 11, 10, 10), Rect(100, 200, 10, 10)}, 2);
    EXPECT_EQ(show(strips), show({Rect(0, 0, 12, 21), Rect(100, 200, 10, 10)}));
    // Within the count, only joins that add less than asked for are made.
    const std::vector<Rect> rows = {Rect(0, 0, 10, 10), Rect(1, 10, 10, 10), Rect(60, 20, 10, 10)};
    EXPECT_EQ(show(coverWithStrips(rows, 8, 0)), show(coverWithStrips(rows)));
    EXPECT_EQ(show(coverWithStrips(rows, 8, 21)), show({Rect(0, 0, 11, 20), Rect(60, 20, 10, 10)}));
    EXPECT_EQ(show(coverWithStrips(rows, 8, 20)), show(coverWithStrips(rows)));
}
