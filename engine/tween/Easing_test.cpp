/*
 * Compares the eases with expected values computed separately in double precision, using one table
 * row per ease and time. Further tests sweep the named ids at both ends, check the exact elastic
 * ends and the joints of the bounce, and resolve Default and Custom. The default ease is shared by
 * the whole process, so the test that changes it also restores it.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

// A row of the table; expected is a double so that its own rounding stays far below the tolerance
// of the comparison.
struct EaseCase {
    Ease ease;
    float t;
    double expected;  // worked out by hand from the formula
};

const double kPi = 3.14159265358979;
// At t = 0.5 the decay factor is 2^-5 and the phase is (0.5 - 0.075) * 2 pi / 0.3, which makes the
// value 1.015625, above the end value.
const double kOutElasticHalf = 1.0 + std::pow(2.0, -5.0) * 0.5;  // sin(2.8333 pi) = 0.5
// 0.5 lies between 4/11 and 8/11, so the second arc applies, with its centre 0.54545456 and base
// 0.75.
const double kOutBounceHalf = 7.5625 * (0.5 - 0.54545456) * (0.5 - 0.54545456) + 0.75;

class EasingTableTest : public ::testing::TestWithParam<EaseCase> {};

// Neighbouring floats near 1 are about 1e-7 apart, so 2e-6 leaves room for several
// single-precision rounding steps. The message names the ease by number, to find the failing row.
TEST_P(EasingTableTest, MatchesFormula) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6) << "ease " << static_cast<int>(c.ease) << " t " << c.t;
}

// The in-out rows at 0.25 follow from the in curve at 0.5, halved: InOutCubic gives 0.5 * 0.125 =
// 0.0625. InOutBack is the exception, as it uses its own larger overshoot; 3.5949094 is that
// overshoot plus one, just as 2.70158 is BackConst plus one.
INSTANTIATE_TEST_SUITE_P(
        NamedEases, EasingTableTest,
        ::testing::Values(
                EaseCase{Ease::Linear, 0.25f, 0.25}, EaseCase{Ease::InSine, 0.5f, 1.0 - std::cos(kPi / 4)},
                EaseCase{Ease::OutSine, 0.5f, std::sin(kPi / 4)},
                EaseCase{Ease::InOutSine, 0.25f, -0.5 * (std::cos(kPi / 4) - 1)}, EaseCase{Ease::InQuad, 0.5f, 0.25},
                EaseCase{Ease::OutQuad, 0.5f, 0.75}, EaseCase{Ease::InOutQuad, 0.5f, 0.5},
                EaseCase{Ease::InOutQuad, 0.25f, 0.125}, EaseCase{Ease::InOutQuad, 0.75f, 0.875},
                EaseCase{Ease::InCubic, 0.5f, 0.125}, EaseCase{Ease::OutCubic, 0.5f, 0.875},
                EaseCase{Ease::InOutCubic, 0.25f, 0.0625}, EaseCase{Ease::InOutCubic, 0.75f, 0.9375},
                EaseCase{Ease::InQuart, 0.5f, 0.0625}, EaseCase{Ease::OutQuart, 0.5f, 0.9375},
                EaseCase{Ease::InOutQuart, 0.75f, 0.96875}, EaseCase{Ease::InQuint, 0.5f, 0.03125},
                EaseCase{Ease::OutQuint, 0.5f, 0.96875}, EaseCase{Ease::InOutQuint, 0.25f, 0.015625},
                EaseCase{Ease::InExpo, 0.0f, 0.0}, EaseCase{Ease::InExpo, 0.5f, 0.03125},
                EaseCase{Ease::OutExpo, 1.0f, 1.0}, EaseCase{Ease::OutExpo, 0.5f, 0.96875},
                EaseCase{Ease::InOutExpo, 0.25f, 0.015625}, EaseCase{Ease::InOutExpo, 0.75f, 0.984375},
                EaseCase{Ease::InCirc, 0.5f, 1.0 - std::sqrt(0.75)}, EaseCase{Ease::OutCirc, 0.5f, std::sqrt(0.75)},
                EaseCase{Ease::InOutCirc, 0.25f, -0.5 * (std::sqrt(0.75) - 1)},
                EaseCase{Ease::OutElastic, 0.5f, kOutElasticHalf},
                EaseCase{Ease::InElastic, 0.5f, 1.0 - kOutElasticHalf},
                EaseCase{Ease::InOutElastic, 0.25f, 0.5 * (1.0 - kOutElasticHalf)},
                EaseCase{Ease::InBack, 0.5f, 0.25 * (2.70158 * 0.5 - 1.70158)},
                EaseCase{Ease::OutBack, 0.5f, 0.25 * (2.70158 * -0.5 + 1.70158) + 1.0},
                EaseCase{Ease::InOutBack, 0.25f, 0.5 * 0.25 * (3.5949094 * 0.5 - 2.5949094)},
                EaseCase{Ease::OutBounce, 0.5f, kOutBounceHalf}, EaseCase{Ease::InBounce, 0.5f, 1.0 - kOutBounceHalf},
                EaseCase{Ease::InOutBounce, 0.25f, 0.5 * (1.0 - kOutBounceHalf)}));

TEST(EasingTest, EveryNamedEaseRunsFromZeroToOne) {
    // The bounds are the ids of Linear and InOutBounce; an ease added after 31 is not covered
    // until the upper bound moves.
    for (int id = 1; id <= 31; ++id) {
        const Ease e = static_cast<Ease>(id);
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0, 1e-5) << id;
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0, 1e-5) << id;
    }
}

TEST(EasingTest, ElasticEndsAreExact) {
    EXPECT_EQ(Easing::Evaluate(Ease::OutElastic, 1.0f), 1.0f);
    // Beyond the 0.9999 cut, so the result is exactly 1. The InElastic call below mirrors its
    // argument to about 0.99995 and meets the same cut.
    EXPECT_EQ(Easing::OutElastic(0.99995f), 1.0f);
    EXPECT_EQ(Easing::InElastic(0.00005f), 0.0f);
}

// nextafter yields the largest float below each breakpoint, so the two calls run different
// branches of OutBounce, whose comparisons are strict.
TEST(EasingTest, BounceBreakpointsJoinUp) {
    // Each arc lands where the next one starts, so the curve has no jumps.
    for (float x : {0.36363637f, 0.72727275f, 0.9090909f})
        EXPECT_NEAR(Easing::OutBounce(std::nextafter(x, 0.0f)), Easing::OutBounce(x), 1e-4) << x;
}

TEST(EasingTest, DefaultAndCustomResolve) {
    EXPECT_EQ(Easing::Evaluate(Ease::Default, 0.5f), Easing::Evaluate(Easing::DefaultEase(), 0.5f));
    const Ease before = Easing::DefaultEase();
    Easing::SetDefaultEase(Ease::Custom);  // refused
    EXPECT_EQ(Easing::DefaultEase(), before);
    Easing::SetDefaultEase(Ease::InCubic);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Default, 0.5f), 0.125f);
    // Puts the shared default back, as other tests in the same process would otherwise see
    // InCubic.
    Easing::SetDefaultEase(before);
    EXPECT_FLOAT_EQ(Easing::Evaluate(
                            Ease::Custom, [](float t) { return t * 0.5f; }, 0.5f),
                    0.25f);
    // Shows that emptiness is tested before the call, since invoking an empty std::function
    // throws.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Custom, EaseCurve{}, 0.3f), 0.3f);
}

}  // namespace
}  // namespace engine
