// The pixels a polygon shades inside its clip, worked out without a context.
#include "engine/render/PixelExact.h"

#include <gtest/gtest.h>

#include <vector>

using namespace loom;

namespace {

struct AreaCase {
    const char* name;
    std::vector<Point> corners;
    Rect clip;
    float area;
};

class ShadedAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ShadedAreaTest, CountsWhatLiesInsideTheClip) {
    const AreaCase& c = GetParam();
    EXPECT_NEAR(shadedArea(c.corners.data(), static_cast<int>(c.corners.size()), c.clip), c.area, 1e-3f);
}

const Rect kFrame(0, 0, 100, 50);

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadedAreaTest,
    ::testing::Values(
        AreaCase{"Inside", {{10, 10}, {30, 10}, {30, 20}, {10, 20}}, kFrame, 200},
        AreaCase{"ClockwiseToo", {{10, 10}, {10, 20}, {30, 20}, {30, 10}}, kFrame, 200},
        AreaCase{"OverTheRightEdge", {{90, 10}, {110, 10}, {110, 20}, {90, 20}}, kFrame, 100},
        AreaCase{"OverTwoEdges", {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, kFrame, 25},
        AreaCase{"WhollyOutside", {{200, 10}, {210, 10}, {210, 20}, {200, 20}}, kFrame, 0},
        AreaCase{"CoveringTheClip", {{-10, -10}, {200, -10}, {200, 200}, {-10, 200}}, kFrame, 5000},
        // A diamond of diagonal 20 centred on the bottom edge: half of it shows.
        AreaCase{"TurnedOverAnEdge", {{50, -10}, {60, 0}, {50, 10}, {40, 0}}, kFrame, 100},
        AreaCase{"Triangle", {{0, 0}, {20, 0}, {0, 20}}, kFrame, 200},
        AreaCase{"EmptyClip", {{10, 10}, {30, 10}, {30, 20}, {10, 20}}, Rect(0, 0, 0, 50), 0},
        AreaCase{"Degenerate", {{10, 10}, {30, 10}, {30, 10}, {10, 10}}, kFrame, 0}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

}  // namespace
