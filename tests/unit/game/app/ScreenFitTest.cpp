// The layout rule for narrow frames: nothing changes on frames at least as
// wide as 3:4, and on phones things come into the window.
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenFit.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"

namespace {

struct FrameCase {
    const char* name;
    float width, height;
    float factor;  // W / (0.75 H), or 1 on wide frames
};

class ScreenFitOnFrames : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        loom::GLView* view = loom::GLView::sharedOpenGLView();
        view->setFrameSize(GetParam().width, GetParam().height);
        loom::Director::sharedDirector()->setOpenGLView(view);
    }
    void TearDown() override { loom::GLView::sharedOpenGLView()->setFrameSize(768, 1024); }
    // The background's width on this frame: the art's 768 at H / 1024.
    static float backgroundWidth() { return 768.0f * GetParam().height / 1024.0f; }
};

const FrameCase kFrames[] = {
    {"Tablet768x1024", 768, 1024, 1.0f},   {"Tablet1536x2048", 1536, 2048, 1.0f},
    {"Landscape1024x768", 1024, 768, 1.0f}, {"Tablet800x1280", 800, 1280, 800.0f / 960},
    {"Phone1080x1920", 1080, 1920, 0.75f},  {"Phone1080x2400", 1080, 2400, 0.6f},
    {"Phone1440x3200", 1440, 3200, 0.6f},
};

INSTANTIATE_TEST_SUITE_P(Frames, ScreenFitOnFrames, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ScreenFitOnFrames, FactorIsOneOnWideFramesAndTheWidthShareOnNarrowOnes) {
    EXPECT_FLOAT_EQ(ScreenFit::factor(), GetParam().factor);
}

TEST_P(ScreenFitOnFrames, PanelsTakeAtMostTheirShareOfTheWindow) {
    const float W = GetParam().width, s = GetParam().height / 1024.0f;
    for (float artWidth : {300.0f, 700.0f, 760.0f}) {
        const float width = artWidth * s;
        const float scale = ScreenFit::panelScale(width);
        if (GetParam().factor >= 1.0f) {
            EXPECT_EQ(scale, 1.0f) << artWidth;
        } else {
            EXPECT_LE(scale * width, 0.92f * W + 0.01f) << artWidth;
            EXPECT_LE(scale, ScreenFit::factor()) << artWidth;
        }
    }
}

TEST_P(ScreenFitOnFrames, BandFractionsAreFractionsOfWhatTheWindowShows) {
    const float bw = backgroundWidth(), W = GetParam().width;
    const float offset = 0.5f * (W - bw);  // the background's left edge in the window
    for (float fraction : {0.0f, 0.23f, 0.5f, 0.7f, 1.0f}) {
        const float x = ScreenFit::bandX(fraction, bw);
        if (GetParam().factor >= 1.0f) {
            EXPECT_EQ(x, fraction * bw) << fraction;  // exactly as without the rule
        } else {
            EXPECT_NEAR(offset + x, fraction * W, 0.01f) << fraction;
        }
    }
}

TEST_P(ScreenFitOnFrames, ShiftIntoViewBringsASpanInsideTheWindow) {
    const float bw = backgroundWidth(), W = GetParam().width;
    const float offset = 0.5f * (W - bw);
    struct Span {
        float left, right;  // fractions of the background
    } spans[] = {{0.3f, 0.6f}, {0.55f, 0.95f}, {0.02f, 0.4f}, {0.1f, 0.95f}};
    for (const Span& span : spans) {
        const float l = span.left * bw, r = span.right * bw;
        const float shift = ScreenFit::shiftIntoView(l, r, bw);
        if (GetParam().factor >= 1.0f) {
            EXPECT_EQ(shift, 0.0f);
            continue;
        }
        const float left = offset + l + shift, right = offset + r + shift;
        if (r - l <= W) {
            EXPECT_GE(left, -0.01f) << span.left;
            EXPECT_LE(right, W + 0.01f) << span.right;
            // Only as far as needed: a span already inside stays.
            if (offset + l >= 0 && offset + r <= W) {
                EXPECT_EQ(shift, 0.0f);
            }
        } else {
            EXPECT_NEAR(0.5f * (left + right), 0.5f * W, 0.01f) << "too wide: centred";
        }
    }
}

TEST_P(ScreenFitOnFrames, PlaceIntoViewMovesOrScalesASpanInsideTheWindow) {
    const float bw = backgroundWidth(), W = GetParam().width;
    const float offset = 0.5f * (W - bw);
    const float margin = 12;
    struct Span {
        float left, right;  // fractions of the background
        float y;            // a height of the art, in background points
    } spans[] = {{0.3f, 0.6f, 100}, {0.55f, 0.95f, 0}, {0.12f, 0.88f, 500}, {0.0f, 1.0f, 900}};
    for (const Span& span : spans) {
        const float l = span.left * bw, r = span.right * bw;
        const ScreenFit::Placement fit = ScreenFit::placeIntoView(l, r, bw, margin);
        const loom::Point a = fit.apply(loom::Point(l, span.y)), b = fit.apply(loom::Point(r, span.y));
        if (GetParam().factor >= 1.0f) {
            EXPECT_EQ(fit.scale, 1.0f);
            EXPECT_EQ(a, loom::Point(l, span.y)) << "as laid out";
            continue;
        }
        EXPECT_GE(offset + a.x, margin - 0.01f) << span.left;
        EXPECT_LE(offset + b.x, W - margin + 0.01f) << span.right;
        if (r - l <= W - 2 * margin) {
            EXPECT_EQ(fit.scale, 1.0f) << "a span that fits is only moved";
            EXPECT_EQ(a.y, span.y);
        } else {
            EXPECT_LT(fit.scale, 1.0f);
            EXPECT_NEAR(b.x - a.x, W - 2 * margin, 0.05f) << "no smaller than it must be";
            EXPECT_NEAR(a.y, span.y * fit.scale, 0.01f) << "scaled about the bottom edge";
        }
    }
}

}  // namespace
