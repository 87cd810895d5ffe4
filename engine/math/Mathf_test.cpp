/*
 * Pins down the numeric behaviour of the Mathf functions: rounding, interpolation, angle wrapping,
 * damping, powers of two, colour-space conversion and noise. Where many inputs share one rule, a
 * small table of cases is looped over; elsewhere single calls are compared with values worked out
 * by hand. The damping calls carry their speed in a caller-owned velocity, so it is reset before
 * each fresh scenario. The delta-time source outlives a single call, so the test that installs one
 * also removes it.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Mathf, RoundingSendsHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // The halves tell half-to-even from half-away-from-zero: 2.5 must give 2, not 3, and -2.5 must
    // give -2, not -3. For -0.5 a float result of -0.0 would still pass, since it compares equal
    // to 0.0.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    // A plain cast truncates towards zero and would give 0 here, so negative input is what proves
    // a real floor.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
    // Out-of-range and NaN inputs saturate instead of overflowing the conversion.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), 2147483647);
    // The minimum int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), -2147483647 - 1);
    EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), 2147483647);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero but has its sign bit set, so an implementation that
    // read the sign bit would fail here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(Mathf, InterpolationClampsOnlyWhereNamed) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);  // degenerate range, no division by zero
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The expected value spells out 3t² - 2t³ at t = 0.25: 0.1875 - 0.03125 = 0.15625, times 10
    // gives 1.5625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 10.0f * (3 * 0.0625f - 2 * 0.015625f));
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The remaining distance of 1 is less than the step of 3, so the result lands on the target
    // instead of reaching 12.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(Mathf, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // Deltas lie in (-180, 180]: 0 to -180 is reported as +180, and 0 to 190 as -170. The 720 row
    // checks that whole turns drop out.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {720, 45, 45}, {0, 190, -170}};
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    // Half of the +20 delta is added to 350, and the result stays 360 rather than wrapping to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The step of 50 exceeds the 20 degree gap, so the target comes back as it was given, 10 and
    // not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
    // std::fmod would keep the sign and give -1; Repeat must land in the positive range.
    EXPECT_NEAR(Mathf::Repeat(-1.0f, 360.0f), 359.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(725.0f, 360.0f), 5.0f, 1e-4f);
    // The wave has period 4 for length 2: 3 is on the way down, 4 - 3 = 1, while 5 has wrapped to
    // 1 and is rising again.
    EXPECT_NEAR(Mathf::PingPong(3.0f, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(5.0f, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(1.5f, 2.0f), 1.5f, 1e-5f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The difference of 0.5 is far larger than the 1e-5 rejected above, but relative to 1e6 it is
    // just 5e-7.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    // Epsilon is the smallest subnormal float, so this would fail where subnormals are treated as
    // zero in comparisons.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
}

TEST(Mathf, SmoothDampFollowsTheCriticallyDampedStep) {
    float velocity = 0.0f;
    // omega = 2, x = 0.2, exp = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008).
    const float exp = 1.0f / (1.0f + 0.2f + 0.0192f + 0.00188f);
    const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    // The starting offset is -10 and one step adds omega * -10 * 0.1 = -2, hence 10 - 12 * exp,
    // about 0.173. The new velocity is omega * 2 * exp.
    EXPECT_NEAR(out, 10.0f - 12.0f * exp, 1e-5f);
    EXPECT_NEAR(velocity, 4.0f * exp, 1e-5f);

    // The speed limit shrinks the remaining change to maxSpeed * smoothTime.
    velocity = 0.0f;
    // The limit cuts the offset from -10 to -1, so the same formula runs as if the target were 1.
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 1.0f, 0.1f), 1.0f - 1.2f * exp, 1e-5f);

    // Converges without passing the target.
    float x = 0.0f;
    velocity = 0.0f;
    // 600 frames of 1/60 s make 10 s, over 30 smoothing times. Both x and velocity carry over from
    // frame to frame.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);

    // A zero frame at the target leaves a finite, zero velocity.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    // NaN is unequal to everything, so this also rules out a 0/0 from the zero time step.
    EXPECT_EQ(velocity, 0.0f);

    // Angles take the short way: from 350 towards 10 the value rises through 360.
    velocity = 0.0f;
    EXPECT_GT(Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f), 350.0f);
}

TEST(Mathf, DefaultDeltaTimeComesFromTheInstalledSource) {
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f), 0.0f);  // no clock: no motion
    Mathf::SetDefaultDeltaTimeSource([] { return 0.1f; });
    velocity = 0.0f;
    // The lambda has its own velocity, so both runs start from rest and can be compared exactly.
    const float explicitStep = [] {
        float v = 0.0f;
        return Mathf::SmoothDamp(0.0f, 10.0f, v, 1.0f, Mathf::Infinity, 0.1f);
    }();
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f), explicitStep);
    // Removing the source keeps the 0.1 s step from leaking into tests that run later in the same
    // process.
    Mathf::SetDefaultDeltaTimeSource(nullptr);
    EXPECT_EQ(Mathf::DefaultDeltaTime(), 0.0f);
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int in, closest, next;
        bool is;
    };
    // 3 and 6 lie midway between two powers and go to the larger, while 5 is nearer to 4. Zero and
    // negative input give 0, and 1 << 30 is the largest power of two an int holds.
    const Case cases[] = {{0, 0, 0, false},  {1, 1, 1, true},
                          {2, 2, 2, true},   {3, 4, 4, false},
                          {5, 4, 8, false},  {6, 8, 8, false},
                          {7, 8, 8, false},  {1000, 1024, 1024, false},
                          {-4, 0, 0, false}, {1 << 30, 1 << 30, 1 << 30, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.is) << c.in;
    }
}

TEST(Mathf, GammaConversionsAreSrgbAndInverse) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.214041f), 0.5f, 1e-5f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.02f), 0.02f / 12.92f, 1e-7f);  // linear toe
    EXPECT_EQ(Mathf::GammaToLinearSpace(1.0f), 1.0f);
    // Repeated addition of 0.05f rounds, so the loop may not hit 1.0 exactly; that end is checked
    // on its own above.
    for (float v = 0.0f; v <= 1.0f; v += 0.05f)
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndRepeatable) {
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);  // zero at lattice points
    float previous = Mathf::PerlinNoise(0.1f, 0.37f);
    float lo = 1.0f, hi = 0.0f;
    // The walk moves about 0.0104 per sample and crosses many lattice cells, so a seam at a cell
    // border would show up as a jump.
    for (int i = 1; i < 2000; ++i) {
        const float v = Mathf::PerlinNoise(0.1f + i * 0.01f, 0.37f + i * 0.003f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        EXPECT_LT(std::fabs(v - previous), 0.05f) << i;  // continuous
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
        previous = v;
    }
    // Without a minimum spread, a function that returned 0.5 throughout would pass the checks in
    // the loop.
    EXPECT_LT(lo, 0.35f);
    EXPECT_GT(hi, 0.65f);
    EXPECT_EQ(Mathf::PerlinNoise(12.34f, -5.6f), Mathf::PerlinNoise(12.34f, -5.6f));
    EXPECT_EQ(Mathf::PerlinNoise(std::nanf(""), 1.0f), 0.5f);
    // These coordinates are far outside the int range, and a NaN result would fail the comparison
    // too.
    EXPECT_GE(Mathf::PerlinNoise(1e20f, -1e20f), 0.0f);
}

}  // namespace
}  // namespace engine
