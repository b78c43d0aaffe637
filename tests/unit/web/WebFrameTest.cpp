#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "web/WebFrame.h"

using silkora::web::WebFrame;
using silkora::web::WindowMetrics;

namespace {

struct LaunchCase {
    const char* what;
    WindowMetrics window;
    // Expected stage (CSS pixels) and buffer and frame (pixels, points).
    double stageLeft, stageTop, stageWidth, stageHeight;
    int bufferWidth, bufferHeight;
    int frameWidth, frameHeight;
};

class WebFrameLaunch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(WebFrameLaunch, PlacesTheStageSizesTheBufferAndLaysOutTheBuffer) {
    const LaunchCase& c = GetParam();
    WebFrame frame;
    ASSERT_TRUE(frame.update(c.window));
    const WebFrame::Layout& l = frame.layout();
    EXPECT_DOUBLE_EQ(l.stageLeft, c.stageLeft);
    EXPECT_DOUBLE_EQ(l.stageTop, c.stageTop);
    EXPECT_DOUBLE_EQ(l.stageWidth, c.stageWidth);
    EXPECT_DOUBLE_EQ(l.stageHeight, c.stageHeight);
    EXPECT_EQ(l.bufferWidth, c.bufferWidth);
    EXPECT_EQ(l.bufferHeight, c.bufferHeight);
    EXPECT_EQ(l.frameWidth, c.frameWidth);
    EXPECT_EQ(l.frameHeight, c.frameHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WebFrameLaunch,
    ::testing::Values(
        // A portrait phone keeps its own aspect, top to bottom; ratio 3 is
        // capped at 2 buffer pixels a CSS pixel.
        LaunchCase{"phone412r1", {412, 915, 1}, 0, 0, 412, 915, 412, 915, 412, 915},
        LaunchCase{"phone412r2", {412, 915, 2}, 0, 0, 412, 915, 824, 1830, 824, 1830},
        LaunchCase{"phone412r3", {412, 915, 3}, 0, 0, 412, 915, 824, 1830, 824, 1830},
        LaunchCase{"phone390r3", {390, 844, 3}, 0, 0, 390, 844, 780, 1688, 780, 1688},
        // A fractional ratio: the buffer is the CSS size times it, rounded.
        LaunchCase{"phone412r1p75", {412, 915, 1.75}, 0, 0, 721 / 1.75, 1601 / 1.75, 721, 1601, 721, 1601},
        // Wider than 3:4: a centred 3:4 stage as high as the window.
        LaunchCase{"desktop", {1920, 1080, 1}, 555, 0, 810, 1080, 810, 1080, 810, 1080},
        LaunchCase{"tablet3x4", {768, 1024, 1}, 0, 0, 768, 1024, 768, 1024, 768, 1024},
        // Narrower than 9:20: as wide as the window, bars above and below.
        LaunchCase{"tall", {300, 900, 1}, 0, 117, 300, 667, 300, 667, 300, 667},
        // A large screen at ratio 2: no side above the cap.
        LaunchCase{"desktop1440r2", {2560, 1440, 2}, 740, 0, 1080, 1440, 1920, 2560, 1920, 2560},
        // A tiny window still lays out a usable frame, drawn scaled down.
        LaunchCase{"tiny", {150, 200, 1}, 0, 0, 150, 200, 150, 200, 240, 320}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.what); });

TEST(WebFrame, LaterTheFrameKeepsItsHeightAndTakesTheStageAspect) {
    struct Step {
        WindowMetrics window;
        bool changed;
        int bufferWidth, bufferHeight, frameWidth, frameHeight;
    };
    WebFrame frame;
    const Step steps[] = {
        {{412, 915, 2}, true, 824, 1830, 824, 1830},
        {{412, 915, 2}, false, 824, 1830, 824, 1830},  // the same window: nothing to do
        {{412, 915, 1}, true, 412, 915, 824, 1830},    // the ratio drops: fewer pixels, same points
        {{412, 915, 3}, true, 824, 1830, 824, 1830},   // capped
        {{915, 412, 2}, true, 618, 824, 1373, 1830},   // turned to landscape: a 3:4 stage
        {{0, 0, 2}, false, 618, 824, 1373, 1830},      // hidden: no size, the layout stays
        {{412, 800, 2}, true, 824, 1600, 942, 1830},   // the window's aspect again
    };
    for (const Step& s : steps) {
        const std::string what = std::to_string(s.window.cssWidth) + "x" + std::to_string(s.window.cssHeight) +
                                 " at " + std::to_string(s.window.devicePixelRatio);
        EXPECT_EQ(frame.update(s.window), s.changed) << what;
        const WebFrame::Layout& l = frame.layout();
        EXPECT_EQ(l.bufferWidth, s.bufferWidth) << what;
        EXPECT_EQ(l.bufferHeight, s.bufferHeight) << what;
        EXPECT_EQ(l.frameWidth, s.frameWidth) << what;
        EXPECT_EQ(l.frameHeight, s.frameHeight) << what;
        // The frame keeps the buffer's aspect within a point.
        EXPECT_NEAR(l.frameWidth, static_cast<double>(l.frameHeight) * l.bufferWidth / l.bufferHeight, 0.5)
            << what;
    }
}

TEST(WebFrame, AFrameChosenByThePageStaysWhateverTheWindow) {
    WebFrame frame;
    frame.setFixedFrame(600, 800);
    for (const WindowMetrics& w : {WindowMetrics{412, 915, 3}, WindowMetrics{1920, 1080, 1}}) {
        frame.update(w);
        const WebFrame::Layout& l = frame.layout();
        EXPECT_EQ(l.frameWidth, 600);
        EXPECT_EQ(l.frameHeight, 800);
        EXPECT_NEAR(l.stageWidth / l.stageHeight, 0.75, 0.01);
        EXPECT_LE(l.stageWidth, w.cssWidth);
        EXPECT_LE(l.stageHeight, w.cssHeight);
    }
}

TEST(WebFrame, DensityIsFramePointsPerCssInch) {
    struct Case {
        WindowMetrics window;
        double dpi;
    };
    for (const Case c : {Case{{412, 915, 1}, 96}, Case{{412, 915, 2}, 192}, Case{{412, 915, 3}, 192},
                         Case{{1920, 1080, 1.5}, 144}}) {
        WebFrame frame;
        frame.update(c.window);
        EXPECT_NEAR(frame.densityDpi(), c.dpi, 0.01) << c.window.devicePixelRatio;
    }
    // Before any measurement: a CSS pixel a point.
    EXPECT_DOUBLE_EQ(WebFrame().densityDpi(), 96);
}

TEST(WebFrame, NonsenseRatiosCountAsOne) {
    for (double ratio : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        WebFrame frame;
        ASSERT_TRUE(frame.update({412, 915, ratio})) << ratio;
        EXPECT_EQ(frame.layout().bufferWidth, 412) << ratio;
        EXPECT_EQ(frame.layout().bufferHeight, 915) << ratio;
    }
}

}  // namespace
