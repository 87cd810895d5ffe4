/*
 * Checks Vector3's geometry, interpolation and damping against values that can be worked out by
 * hand. EXPECT_EQ on whole vectors uses Vector3's own operator==, so it already accepts a distance
 * just under 1e-5; Near is used where a test sets its own tolerance per axis. On plain floats
 * EXPECT_EQ is exact. Each test builds its own vectors, so the tests can run in any order.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/detail/TestMatchers.h"

namespace engine {
namespace {

using detail::Near;

TEST(Vector3, NormalizeGivesZeroAtOrBelowTheCutOff) {
    struct Case {
        Vector3 in, out;
    };
    // The first three rows bracket the cut-off: a length equal to 1e-5 still gives zero because
    // the comparison is strict, and 1.1e-5 gives a unit vector. (3, 4, 0) has length 5, hence
    // (0.6, 0.8, 0).
    const Case cases[] = {
            {{1e-5f, 0, 0}, Vector3::Zero()}, {{0, 0.9e-5f, 0}, Vector3::Zero()}, {{1.1e-5f, 0, 0}, Vector3::Right()},
            {{3, 4, 0}, {0.6f, 0.8f, 0}},     {{0, 0, -7}, Vector3::Back()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.in.Normalized(), c.out, 1e-6f)) << c.in;
        // The table is const, so the in-place Normalize works on a copy.
        Vector3 v = c.in;
        v.Normalize();
        EXPECT_TRUE(Near(v, c.out, 1e-6f)) << c.in;
    }
}

TEST(Vector3, EqualityUsesTheSquaredDistanceTolerance) {
    // The gap of about 0.9e-5 squares to 8.1e-11, under the limit of 9.9999994e-11; the 1.1e-5 gap
    // below squares to 1.21e-10, over it.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.0f + 0.9e-5f, 2, 3));
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(0.7e-5f, 0.7e-5f, 0));     // squared 9.8e-11
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(0.71e-5f, 0.71e-5f, 0));  // squared 1.008e-10
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1.0f + 1.1e-5f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) != Vector3(1, 2, 3));
}

TEST(Vector3, AxesAreLeftHanded) {
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    // Swapping the operands of a cross product flips its sign, so this order gives Left where Up,
    // Forward gives Right.
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Up()), Vector3::Left());
    EXPECT_EQ(-Vector3::Forward(), Vector3::Back());
    EXPECT_EQ(-Vector3::Up(), Vector3::Down());
}

TEST(Vector3, AnglesInDegreesWithClampedAcos) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Left()), 180.0f);
    EXPECT_NEAR(Vector3::Angle({1, 1, 0}, {1, 0, 0}), 45.0f, 1e-4f);
    // The product of the lengths is 0 here, so Angle must return early instead of dividing 0 by 0.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    // Rounding can push the cosine past 1; the angle must stay a number.
    const Vector3 v{0.1f, 0.7f, 0.3f};
    // Parallel vectors have a cosine of 1, and acos(1) is exactly 0, which lets this comparison go
    // without a tolerance.
    EXPECT_EQ(Vector3::Angle(v, v * 3.0f), 0.0f);
    // Cross(Forward, Right) is Up, so its dot with the axis is +1 and the angle stays positive;
    // with Left the cross product is Down and the sign flips.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
    // The normal need not be a unit vector: the dot product 8 over the squared length 4 gives 2,
    // and 2 times (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::Up()), Vector3(3, 0, 5));
    // The factor is -2 * -1 = 2, which adds (0, 2, 0) to the incoming direction.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2.0f), Vector3(0, 0, 2));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
}

TEST(Vector3, StepsTowardsATarget) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
    // The target is nearer than the allowed step, so the move ends on it instead of passing it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {1, 0, 0}, 3.0f), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(20, 0, 0));

    // Both components of a unit vector halfway between two perpendicular axes, about 0.7071.
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 0.5f), {h, 0, h}, 1e-5f));
    // Length is interpolated apart from direction: halfway between 1 and 3 is 2.
    EXPECT_TRUE(
            Near(Vector3::Slerp(Vector3::Right(), Vector3::Forward() * 3.0f, 0.5f), Vector3(h, 0, h) * 2.0f, 1e-5f));
    // Opposite directions still turn (through some perpendicular) and keep unit length.
    EXPECT_NEAR(Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f).Magnitude(), 1.0f, 1e-5f);
    // Halfway through a half turn is 90 degrees from the start, whichever perpendicular was
    // picked, so only the dot product is checked.
    EXPECT_NEAR(Vector3::Dot(Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f), Vector3::Right()), 0.0f, 1e-5f);

    // Both limits bind here: 45 of the 90 degrees are turned, and the length grows from 1 towards
    // 2 by 0.5 only.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 2.0f, Mathf::PI / 4, 0.5f),
                     Vector3(h, 0, h) * 1.5f, 1e-5f));
    // Ten radians is far more than the quarter turn needed, so the rotation must stop at the
    // target.
    EXPECT_TRUE(
            Near(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right(), 10.0f, 0.0f), Vector3::Right(), 1e-6f));

    // The normal keeps its direction and is scaled to unit length; the tangent loses its y part,
    // leaving (1, 0, 0).
    Vector3 n{0, 2, 0}, t{1, 1, 0};
    Vector3::OrthoNormalize(n, t);
    EXPECT_EQ(n, Vector3::Up());
    EXPECT_EQ(t, Vector3::Right());
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    Vector3 x{0, 0, 0}, velocity{};
    const Vector3 target{3, -4, 0};
    // 600 frames of 1/60 s make 10 seconds, 40 times the smoothing time, ample for settling within
    // 1e-3.
    for (int i = 0; i < 600; ++i) {
        x = Vector3::SmoothDamp(x, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // The dot product with the start-to-target direction is negative before the target and
        // positive beyond it; 1e-5 allows for rounding.
        ASSERT_LE(Vector3::Dot(x - target, Vector3(3, -4, 0)), 1e-5f);  // never past the target
    }
    EXPECT_TRUE(Near(x, target, 1e-3f));

    // The speed limit caps the step.
    velocity = Vector3::Zero();
    const Vector3 step = Vector3::SmoothDamp(Vector3::Zero(), {100, 0, 0}, velocity, 1.0f, 2.0f, 0.1f);
    // A speed of 2 over 0.1 s covers 0.2 units, so 0.25 leaves some slack.
    EXPECT_LT(step.x, 0.25f);

    // A zero frame time at rest stays finite.
    velocity = Vector3::Zero();
    const Vector3 same = Vector3::SmoothDamp(target, target, velocity, 0.25f, Mathf::Infinity, 0.0f);
    EXPECT_EQ(same, target);
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(Vector3, ConvertsToAndFromVector2) {
    const Vector3 v = Vector2(1, 2);
    EXPECT_EQ(v, Vector3(1, 2, 0));
    const Vector2 w = Vector3(4, 5, 6);
    EXPECT_EQ(w, Vector2(4, 5));
}

}  // namespace
}  // namespace engine
