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

namespace {

class ScreenFitFloors : public ::testing::Test {
protected:
    void TearDown() override {
        loom::GLView* view = loom::GLView::sharedOpenGLView();
        view->setScreenDensity(0);
        view->setFrameSize(768, 1024);
    }
    static void frame(float w, float h, float dpi) {
        loom::GLView* view = loom::GLView::sharedOpenGLView();
        view->setFrameSize(w, h);
        view->setScreenDensity(dpi);
        loom::Director::sharedDirector()->setOpenGLView(view);
    }
};

}  // namespace

TEST_F(ScreenFitFloors, TargetsAndTextsReachTheirFloorOnTheGlass) {
    struct Case {
        float w, h, dpi;
        float side, scale, parent;  // a target's shorter side (points) as the layout scales it
        float font, drawn;          // a label's font size and the scale it is drawn at
    };
    const Case cases[] = {
        // A 96-px button at the phone's fit is 8.5 mm at 405 ppi: it grows.
        {1080, 2400, 405, 225, 0.6f, 1, 41, 0.6f},
        // Inside a panel that is itself scaled down.
        {1080, 2400, 405, 100, 1, 0.5f, 20, 0.5f},
        // A denser phone needs more pixels for the same millimetres.
        {1440, 3200, 540, 300, 0.6f, 1, 55, 0.6f},
        {720, 1280, 320, 120, 0.75f, 1, 27, 0.75f},
    };
    for (const Case& c : cases) {
        frame(c.w, c.h, c.dpi);
        const float scale = ScreenFit::targetScale(c.scale, loom::Size(2 * c.side, c.side), c.parent);
        EXPECT_GT(scale, c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(ScreenFit::millimetres(scale * c.parent * c.side), ScreenFit::kTargetMm, 0.01f);
        const float font = ScreenFit::fontSize(c.font, ScreenFit::kChildTextSp, c.drawn);
        EXPECT_NEAR(font * c.drawn * 160 / c.dpi, ScreenFit::kChildTextSp, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenFitFloors, TabletsKeepTheSizesTheArtGives) {
    // The same layouts on 3:4 tablets at their real densities: already
    // above the floors, so the asked-for values come back unchanged.
    struct Case {
        float w, h, dpi;
    };
    for (const Case& c : {Case{768, 1024, 132}, Case{1536, 2048, 264}}) {
        frame(c.w, c.h, c.dpi);
        const float s = c.h / 1024;
        EXPECT_EQ(ScreenFit::targetScale(1, loom::Size(120 * s, 60 * s)), 1) << c.w;
        EXPECT_EQ(ScreenFit::targetScale(0.65f, loom::Size(96 * s, 96 * s)), 0.65f) << c.w;
        EXPECT_EQ(ScreenFit::fontSize(17.5f * s, ScreenFit::kChildTextSp), 17.5f * s) << c.w;
        EXPECT_EQ(ScreenFit::fontSize(18 * s, ScreenFit::kParentTextSp), 18 * s) << c.w;
    }
}

TEST_F(ScreenFitFloors, DegenerateSizesAskForNothing) {
    frame(1080, 2400, 405);
    EXPECT_EQ(ScreenFit::targetScale(0.6f, loom::Size(0, 50)), 0.6f);
    EXPECT_EQ(ScreenFit::fontSize(20, ScreenFit::kParentTextSp, 0), 20);
}
