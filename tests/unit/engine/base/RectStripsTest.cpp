// coverWithStrips: every rect covered once, by strips that never overlap.
#include "engine/base/RectStrips.h"

#include <gtest/gtest.h>

#include <vector>

using namespace loom;

namespace {

TEST(RectStripsTest, StripsCoverEveryRectOnceAndNeverOverlap) {
    // All edges lie on whole numbers, which the sampling below relies on.
    const std::vector<std::vector<Rect>> cases = {
        {},
        {Rect(2, 3, 10, 4)},
        {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10)},              // overlapping
        {Rect(0, 0, 4, 4), Rect(20, 30, 4, 4)},                // apart
        {Rect(0, 0, 10, 4), Rect(0, 4, 10, 4), Rect(3, 2, 2, 12)},  // touching rows, one across them
        {Rect(1, 1, 0, 5), Rect(2, 2, 3, 3)},                  // an empty rect
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const std::vector<Rect> strips = coverWithStrips(cases[c]);
        // Samples fall at -0.25, 0.25, 0.75 and so on, never on an edge, so it does not matter how
        // containsPoint treats borders. The grid reaches past the furthest rect, which ends at x =
        // 24 and y = 34.
        for (float y = -0.5f; y < 40; y += 0.5f)
            for (float x = -0.5f; x < 30; x += 0.5f) {
                const Point p(x + 0.25f, y + 0.25f);
                int in = 0;
                for (const Rect& s : strips) in += s.containsPoint(p) ? 1 : 0;
                bool wanted = false;
                // A rect without width covers nothing and asks for no strip.
                for (const Rect& r : cases[c]) wanted = wanted || (r.size.width > 0 && r.containsPoint(p));
                EXPECT_LE(in, 1) << "(" << p.x << ", " << p.y << ") in two strips";
                // A point outside the rects may lie in one strip without failing, but never in
                // two.
                if (wanted) {
                    EXPECT_EQ(in, 1) << "(" << p.x << ", " << p.y << ") not covered";
                }
            }
    }
}

}  // namespace
