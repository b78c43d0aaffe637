#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/director/GLView.h"

using loom::GLView;

namespace {

// The view is the process's one; each case leaves it as it found it.
class GLViewDensity : public ::testing::Test {
protected:
    void SetUp() override { saved_ = view()->getFrameSize(); }
    void TearDown() override {
        view()->setScreenDensity(0);
        view()->setFrameSize(saved_.width, saved_.height);
    }
    static GLView* view() { return GLView::sharedOpenGLView(); }
    loom::Size saved_;
};

}  // namespace

TEST_F(GLViewDensity, TypicalDensityOfTheDeviceFrames) {
    struct Case {
        float w, h, dpi;
    };
    // Measured devices: tablets of 9.7 and 10.1 inches, phones of 4.6 to 6.5.
    const Case cases[] = {
        {768, 1024, 132}, {1536, 2048, 264}, {800, 1280, 149}, {1200, 1920, 224},
        {720, 1280, 319}, {1080, 1920, 424}, {1080, 2340, 396}, {1080, 2400, 405},
        {1440, 3200, 540}, {1024, 768, 132},  // landscape reads as the same device
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GLView::typicalDensity(c.w, c.h), c.dpi, 1.5f) << c.w << "x" << c.h;
    }
    // No frame yet: a medium density rather than a division by zero.
    EXPECT_EQ(GLView::typicalDensity(0, 0), 160);
    EXPECT_EQ(GLView::typicalDensity(-5, 100), 160);
}

TEST_F(GLViewDensity, ToldDensityWinsAndBadValuesFallBackToTheFrame) {
    view()->setFrameSize(1080, 2400);
    EXPECT_FALSE(view()->hasScreenDensity());
    EXPECT_NEAR(view()->getScreenDensity(), 405, 1);

    view()->setScreenDensity(420);
    EXPECT_TRUE(view()->hasScreenDensity());
    EXPECT_EQ(view()->getScreenDensity(), 420);
    // A configuration change tells it again.
    view()->setScreenDensity(480);
    EXPECT_EQ(view()->getScreenDensity(), 480);

    const float bad[] = {0, -160, std::numeric_limits<float>::infinity(), std::nanf(""), 1e6f};
    for (float dpi : bad) {
        view()->setScreenDensity(420);
        view()->setScreenDensity(dpi);
        EXPECT_FALSE(view()->hasScreenDensity()) << dpi;
        EXPECT_NEAR(view()->getScreenDensity(), 405, 1) << dpi;
    }
}
