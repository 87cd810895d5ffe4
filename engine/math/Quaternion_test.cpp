/*
 * Checks how quaternions are built, read back, blended and multiplied, mostly by rotating known
 * axes and comparing them with directions worked out by hand. The expectations fix the convention
 * that +x is right, +y up and +z forward, with a positive yaw turning forward to the right.
 * EXPECT_EQ on quaternions goes through their own tolerant operator==, which tells q from -q. The
 * tests share no state and can run in any order.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/math/detail/TestMatchers.h"

namespace engine {
namespace {

using detail::Near;
using detail::SameRotation;

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Pitching forward by +90 about X looks down; yaw +90 about Y turns forward to the right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up(), 1e-6f));
    // Orders disagree on these: X before Y keeps the pitched-down forward pointing down ...
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::Forward(), Vector3::Down(), 1e-6f));
    // ... and Z before Y sends up to the left, then round to forward.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::Up(), Vector3::Forward(), 1e-6f));
    // The same order spelled out as a product: the rightmost factor, 30 about Z, acts first.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(20, Vector3::Up()) *
                                                                    Quaternion::AngleAxis(10, Vector3::Right()) *
                                                                    Quaternion::AngleAxis(30, Vector3::Forward())));
    // Zero tolerance is possible because the vector overload passes the same three numbers on to
    // the other one.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3(1, 2, 3)), Quaternion::Euler(1, 2, 3), 0.0f));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Inputs may lie outside one turn or past vertical, so out holds the equivalent angles that
    // the read-back settles on, not always the input wrapped into range.
    const Case cases[] = {
            {{0, 0, 0}, {0, 0, 0}},
            {{10, 20, 30}, {10, 20, 30}},
            {{-10, -20, -30}, {350, 340, 330}},
            {{370, 0, -360}, {10, 0, 0}},
            {{0, 180, 0}, {0, 180, 0}},
            {{120, 0, 0}, {60, 180, 180}},  // pitch past vertical reads back as the flipped equivalent
            {{45, 270, 135}, {45, 270, 135}},
            {{90, 30, 20}, {90, 10, 0}},    // straight down: only y - z is defined
            {{-90, 30, 20}, {270, 50, 0}},  // straight up: only y + z is defined
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The range needs its own check, since 0 and 360 give the same rotation and the
            // comparison of rebuilt rotations would accept either.
            EXPECT_GE(e[i], 0.0f) << c.in;
            EXPECT_LT(e[i], 360.0f) << c.in;
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 0.02f) << c.in << " read back as " << e;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in), 0.02f)) << c.in;
    }
    // Tiny negative angles must not read back as 360.
    const Vector3 e = Quaternion::Euler(0, -1e-6f, 0).EulerAngles();
    // Floats just below 360 are about 3e-5 apart, so -1e-6 + 360 rounds to 360 itself. This input
    // therefore reaches the second correction in WrapDegrees.
    EXPECT_LT(e.y, 360.0f);
}

TEST(Quaternion, EulerReadBackRebuildsAnyRotation) {
    // The fixed seed makes a failing rotation come up again on the next run.
    RandomGenerator g(2024);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = g.RotationUniform();
        const Vector3 e = q.EulerAngles();
        // ASSERT ends the test at the first bad rotation instead of reporting up to 2000 of them.
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(e[k] >= 0.0f && e[k] < 360.0f) << e;
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f)) << e;
    }
    // Close to looking straight down, where the read-back switches method.
    for (float x : {89.9f, 89.99f, 89.999f, 90.0f, 270.01f}) {
        // The cosine of x is about 1.7e-4 at 89.99 and 1.7e-5 at 89.999, so the list covers both
        // sides of the 1e-4 limit in EulerAngles. Past that limit y reads back as 40 - 25 = 15 and
        // z as 0, so the rebuilt rotation is compared rather than the angles.
        const Quaternion q = Quaternion::Euler(x, 40, 25);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 0.05f)) << x;
    }
}

TEST(Quaternion, LookRotationBuildsTheBasis) {
    struct Case {
        Vector3 forward, up, expectForward, expectUp;
    };
    // Facing back gives the basis diagonal (-1, 1, -1) with trace -1, which leads
    // QuaternionFromBasis away from its trace branch. The tilted up (0, 1, 1) still yields right =
    // (1, 0, 0), and so a straight up.
    const Case cases[] = {
            {Vector3::Forward(), Vector3::Up(), Vector3::Forward(), Vector3::Up()},
            {Vector3::Right(), Vector3::Up(), Vector3::Right(), Vector3::Up()},
            {Vector3::Back(), Vector3::Up(), Vector3::Back(), Vector3::Up()},
            {Vector3::Up(), Vector3::Back(), Vector3::Up(), Vector3::Back()},
            {{0, 0, 5}, {0, 1, 1}, Vector3::Forward(), Vector3::Up()},  // up is only a hint
            {{1, 0, 1}, Vector3::Up(), Vector3(1, 0, 1).Normalized(), Vector3::Up()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Forward and up together settle the whole rotation, as the right axis follows from them.
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.expectForward, 1e-5f)) << c.forward;
        EXPECT_TRUE(Near(q * Vector3::Up(), c.expectUp, 1e-5f)) << c.forward;
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Up along the view: forward still lands on the view direction.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up(), 1e-5f));
    // Down is opposite to the default up, so the cross product vanishes here as well and
    // FromToRotation takes over.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Down()) * Vector3::Forward(), Vector3::Down(), 1e-5f));
}

TEST(Quaternion, AxisAngleAndFromTo) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right(), 1e-6f));
    // An axis of length 5 must give the same turn as the unit axis.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::Forward(), Vector3::Right(), 1e-6f));
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, Vector3(1, 2, 3)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).Normalized(), 1e-5f));
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // The identity has no axis of its own; ToAngleAxis reports X so that callers still get a unit
    // vector.
    EXPECT_EQ(axis, Vector3::Right());

    struct Case {
        Vector3 from, to;
    };
    // The pairs cover perpendicular, opposite and parallel directions. The opposite ones have a
    // zero cross product and need the substitute axis; (1, 1, 0) to (2, 2, 0) differs only in
    // length and must give no turn.
    const Case cases[] = {{Vector3::Right(), Vector3::Up()},
                          {Vector3::Forward(), Vector3::Back()},
                          {Vector3::Up(), Vector3::Down()},
                          {{1, 2, 3}, {-3, 0, 1}},
                          {{1, 1, 0}, {2, 2, 0}}};
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized(), 1e-5f))
                << c.from << " -> " << c.to;
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(Quaternion, InterpolationAndAngles) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    // Slerp clamps t = 2 to 1 and stops at b, while the unclamped form below carries on to 180
    // degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    // The short way round, even when handed the negated quaternion.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and negB is about -0.707. Without the sign flip the halfway point would
    // lie on the long arc, at -135 degrees instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::Up())));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-2f);
    // A limit beyond the 90 degrees that remain must land on b and not overshoot.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200.0f), b));
    // Exact equality holds because Angle snaps nearly equal rotations to 0; acos alone could turn
    // a rounding error into a small angle.
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
}

TEST(Quaternion, ProductsInverseAndEquality) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // The right-hand factor applies first.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down(), 1e-6f));
    // Yaw now acts first and turns forward to the right, which is the pitch axis, so the pitch
    // leaves it alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right(), 1e-6f));
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f));

    // A difference of 0.01 degrees keeps the dot product within 1e-6 of 1. One whole degree lowers
    // it to cos(0.5 degrees), about 0.99996, which is below the limit.
    EXPECT_TRUE(q == Quaternion::Euler(12, 34, 56.01f));
    EXPECT_FALSE(q == Quaternion::Euler(12, 34, 57));
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));  // same rotation, but the dot is -1
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());
    // The length is sqrt(1 + 4 + 9 + 16) = sqrt(30).
    EXPECT_NEAR(Quaternion::Normalize({1, 2, 3, 4}).w, 4.0f / std::sqrt(30.0f), 1e-6f);
}

}  // namespace
}  // namespace engine
