/*
 * Pins the results of the static MathUtils helpers with small hand-checkable inputs. The tests
 * share no state; only the smoothing test carries a value, its velocity, from call to call. Edge
 * cases such as empty ranges, zero divisors, zero vectors and the wrap at 360 degrees are checked
 * next to the ordinary ones.
 */
#include "core/utils/MathUtils.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/math/Mathf.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

TEST(MathUtils, FloatRemaps) {
    struct Case {
        float in, inMin, inMax, outMin, outMax, expected;
    };
    // The rows are inside, below and above the range, then an empty range, then a shifted output.
    // The float remap stops at outMin below the range but runs on above it (15 gives 150), and an
    // empty range gives 1 rather than outMin.
    const Case cases[] = {
            {5, 0, 10, 0, 100, 50}, {-5, 0, 10, 0, 100, 0},   {15, 0, 10, 0, 100, 150},
            {3, 2, 2, 0, 100, 1},   {0.5f, 0, 1, 10, 20, 15},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MathUtils::RemapLinear(c.in, c.inMin, c.inMax, c.outMin, c.outMax), c.expected) << c.in;
    EXPECT_FLOAT_EQ(MathUtils::RemapLinearClamp(15, 0, 10, 0, 100), 100);
    EXPECT_FLOAT_EQ(MathUtils::RemapLinearClamp(-15, 0, 10, 0, 100), 0);
}

TEST(MathUtils, IntegerRemapsTruncateAndSurviveEmptyRanges) {
    EXPECT_EQ(MathUtils::RemapLinear(7, 2, 12, 0, 100), 50);
    EXPECT_EQ(MathUtils::RemapLinear(3, 2, 12, 0, 100), 20);  // the offset 1 is raised to inputMin 2
    EXPECT_EQ(MathUtils::RemapLinear(5, 0, 3, 0, 10), 16);    // 50 / 3 truncated
    // 0.99 * 4 is 3.96, cut to 3. The upper limit itself gives 4, one past the last of four
    // segments, so a caller indexing with it must expect that value.
    EXPECT_EQ(MathUtils::RemapToSegments(0.99f, 0, 1, 0, 4), 3);
    EXPECT_EQ(MathUtils::RemapToSegments(1.0f, 0, 1, 0, 4), 4);
    // An empty input range would divide by zero; it gives the lower end of the result.
    EXPECT_EQ(MathUtils::RemapLinear(5, 3, 3, 7, 9), 7);
    EXPECT_EQ(MathUtils::RemapToSegments(5, 3, 3, 7, 9), 7);

    EXPECT_EQ(MathUtils::ClampPercentsProgress(50, 100, 100), 50);
    // 333 of 1000 is 33.3 percent, and the factor 100 / 10 raises it to 333 before the cap of 100
    // applies.
    EXPECT_EQ(MathUtils::ClampPercentsProgress(333, 1000, 10), 100);  // capped
    EXPECT_EQ(MathUtils::ClampPercentsProgress(1, 3, 100), 33);
    EXPECT_EQ(MathUtils::ClampPercentsProgress(0, 0, 100), 0);    // 0 / 0
    EXPECT_EQ(MathUtils::ClampPercentsProgress(5, 0, 100), 100);  // x / 0
    // Negative infinity passes under the cap, so the expected result is the lowest int.
    EXPECT_EQ(MathUtils::ClampPercentsProgress(-5, 0, 100), INT_MIN);
}

TEST(MathUtils, ScalarAndVectorHelpers) {
    EXPECT_FLOAT_EQ(MathUtils::Magnitude(3, 4), 5.0f);
    EXPECT_TRUE(MathUtils::NearlyEqual(1, -1, 0));  // absolute values compared
    EXPECT_TRUE(MathUtils::NearlyEqual(1, 1.05f, 0.1f));
    EXPECT_FALSE(MathUtils::NearlyEqual(1, 1.2f, 0.1f));
    // The limit applies to the squared distance: 0.03 squared is 0.0009, below 0.001, while 0.04
    // squared is 0.0016.
    EXPECT_TRUE(MathUtils::AlmostEqual({0, 0, 0}, {0.03f, 0, 0}));
    EXPECT_FALSE(MathUtils::AlmostEqual({0, 0, 0}, {0.04f, 0, 0}));
    EXPECT_FLOAT_EQ(MathUtils::Volume({-2, 3, 4}), 24.0f);
    EXPECT_FLOAT_EQ(MathUtils::SignedDistance({0, 0, 0}, {0, 0, 2}, {0, 0, -1}), -2.0f);
    EXPECT_FLOAT_EQ(MathUtils::SignedDistance({0, 0, 0}, {0, 0, 2}, {1, 0, 0}), 2.0f);  // dot exactly 0
    EXPECT_EQ(MathUtils::Max({1, 7, 3}), 7.0f);
    // Three elements 2 apart sit at -2, 0 and 2; two sit at -1 and 1, with no element on the
    // centre.
    EXPECT_FLOAT_EQ(MathUtils::CoordinateInLayout(2, 0, 3), -2);
    EXPECT_FLOAT_EQ(MathUtils::CoordinateInLayout(2, 1, 3), 0);
    EXPECT_FLOAT_EQ(MathUtils::CoordinateInLayout(2, 2, 3), 2);
    EXPECT_FLOAT_EQ(MathUtils::CoordinateInLayout(2, 0, 2), -1);
    EXPECT_FLOAT_EQ(MathUtils::CoordinateInLayout(2, 1, 2), 1);
}

TEST(MathUtils, Rotations) {
    EXPECT_EQ(MathUtils::FromToRotation({1, 2, 3}, {1, 2, 3}), Quaternion::Identity());
    EXPECT_EQ(MathUtils::FromToRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Forward(), Vector3::Right());
    // A zero vector has a zero cross product, so there is no axis to turn about.
    EXPECT_EQ(MathUtils::FromToRotation(Vector3::Zero(), Vector3::Right()), Quaternion::Identity());

    // Yaw from 350 to 10 goes the short way through 0.
    Vector3 velocity;
    const Quaternion from = Quaternion::Euler(0, 350, 0), to = Quaternion::Euler(0, 10, 0);
    const Quaternion step = MathUtils::SmoothDampQuaternion(from, to, velocity, 0.3f, 0.1f);
    // A positive yaw velocity shows the angle rising from 350 through 360; the long way round
    // would make it negative.
    EXPECT_GT(velocity.y, 0.0f);
    EXPECT_LT(Quaternion::Angle(step, to), 20.0f);
    Quaternion q = from;
    // 200 steps of 1/60 s are about 3.3 s, over ten times the smoothing time, and the velocity
    // from the first step is carried on.
    for (int i = 0; i < 200; ++i) q = MathUtils::SmoothDampQuaternion(q, to, velocity, 0.3f, 1.0f / 60);
    EXPECT_LT(Quaternion::Angle(q, to), 0.1f);
}

}  // namespace
