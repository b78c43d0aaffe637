/*
 * Checks the engine's float easing curves against formulas worked out here in double precision. A
 * table pairs each curve with its reference, and one parameterized test compares the two at both
 * ends and at eight points between. A last test checks the shapes themselves, such as overshoot
 * and symmetry, without the formulas.
 */
#include "engine/actions/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace loom;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Reference formulas written out independently, in double precision.
double refBounceOut(double t) {
    // Four parabolas, each lower arc lifted so that the pieces meet at 1. For t = 0.5 the second
    // applies: t becomes -0.04545, and 7.5625 * t * t + 0.75 gives 0.765625.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
    if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

struct EasingCase {
    const char* name;
    std::function<float(float)> eased;
    std::function<double(double)> reference;
};

// Shared by both back references. With s = 0 backIn would be plain t * t * t; a larger s dips
// further below zero.
const double s = 1.70158;

}  // namespace

class EasingCurveTest : public ::testing::TestWithParam<EasingCase> {};

TEST_P(EasingCurveTest, MatchesItsFormulaAndEndpoints) {
    const EasingCase& c = GetParam();
    // The ends are checked apart from the formulas. For elasticOut with 0.3 the formula gives
    // about 1.0005 at t = 1, outside the tolerance, so the curve has to return 1 there by itself.
    EXPECT_NEAR(c.eased(0), 0, 1e-6);
    EXPECT_NEAR(c.eased(1), 1, 1e-5);
    for (double t : {0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 0.99})
        EXPECT_NEAR(c.eased(static_cast<float>(t)), c.reference(t), 1e-5) << "t = " << t;
}

// In the elastic rows the shift inside the sine is a quarter of the period, 0.3 / 4 = 0.075 and
// 0.5 / 4 = 0.125, which makes the formula start at 0.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurveTest,
    ::testing::Values(
        EasingCase{"sineIn", easing::sineIn, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        EasingCase{"sineOut", easing::sineOut, [](double t) { return std::sin(t * kPi / 2); }},
        EasingCase{"backIn", easing::backIn, [](double t) { return t * t * ((s + 1) * t - s); }},
        EasingCase{"backOut", easing::backOut,
                   [](double t) { t -= 1; return t * t * ((s + 1) * t + s) + 1; }},
        EasingCase{"elasticOut_0_3", [](float t) { return easing::elasticOut(t, 0.3f); },
                   [](double t) { return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1; }},
        EasingCase{"elasticOut_0_5", [](float t) { return easing::elasticOut(t, 0.5f); },
                   [](double t) { return std::pow(2, -10 * t) * std::sin((t - 0.125) * 2 * kPi / 0.5) + 1; }},
        EasingCase{"bounceOut", easing::bounceOut, refBounceOut},
        EasingCase{"bounceInOut", easing::bounceInOut,
                   [](double t) {
                       // The first half is the bounce mirrored and halved: t = 0.25 gives (1 -
                       // 0.765625) / 2 = 0.1171875.
                       return t < 0.5 ? (1 - refBounceOut(1 - 2 * t)) / 2 : refBounceOut(2 * t - 1) / 2 + 0.5;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EasingShapes, BackOvershootsAndElasticOscillatesAroundOne) {
    // Back-in dips below zero early; back-out passes above one late.
    EXPECT_LT(easing::backIn(0.2f), 0);
    // backOut mirrors backIn: about 1.046 here against -0.046 at 0.2.
    EXPECT_GT(easing::backOut(0.8f), 1);
    EXPECT_GT(easing::elasticOut(0.15f, 0.3f), 1);
    // Bounce-in-out is symmetric about the midpoint.
    EXPECT_NEAR(easing::bounceInOut(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(easing::bounceInOut(0.3f) + easing::bounceInOut(0.7f), 1, 1e-5);
}
