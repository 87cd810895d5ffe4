/*
 * Steps the followers with hand-computable inputs and compares positions, velocities and
 * coefficients. The scalar follower is checked in detail first, and the vector and quaternion ones
 * then repeat a few of its cases. Each step moves the value by the old velocity before updating
 * that velocity, so a new target shows in the result only one step later.
 */
#include "core/utils/SecondOrderDynamics1D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/utils/SecondOrderDynamics2D.h"
#include "core/utils/SecondOrderDynamics3D.h"
#include "core/utils/SecondOrderDynamicsQuaternion.h"

namespace {

TEST(SecondOrderDynamics, CoefficientsAndFirstStep) {
    SecondOrderDynamics1D s;
    s.Configure(1, 1, 0);
    // With f = 1, z = 1 and r = 0, k1 is 1 / pi, k2 is 1 / (2 pi)^2 and k3 is 0.
    EXPECT_FLOAT_EQ(s.k1, 0.31830987f);
    EXPECT_FLOAT_EQ(s.k2, 0.025330294f);
    EXPECT_EQ(s.k3, 0.0f);
    s.UpdateInstant(0);
    // k2s takes the T * k1 candidate, 0.031830987: v = 0.1 * 1 / 0.031830987.
    EXPECT_EQ(s.Update(0.1f, 1.0f), 0.0f);
    EXPECT_NEAR(s.GetVelocity(), 3.14159f, 1e-4f);
    // Non-positive steps give the previous target and change nothing.
    EXPECT_EQ(s.Update(0.0f, 5.0f), 1.0f);
    EXPECT_EQ(s.Update(-0.01f, 5.0f), 1.0f);
    EXPECT_NEAR(s.GetVelocity(), 3.14159f, 1e-4f);
    EXPECT_NEAR(s.Update(0.1f, 1.0f), 0.314159f, 1e-5f);  // now it moves by T * v
    EXPECT_EQ(s.SetVelocity(2.0f), 2.0f);
}

TEST(SecondOrderDynamics, RestsAtAStillTargetAndSettles) {
    SecondOrderDynamics1D s;
    s.Configure({2, 0.5f, 1});
    s.UpdateInstant(4);
    // Target, previous target and value are all 4 and the velocity is 0, so every term vanishes
    // and exact equality holds for any step length.
    for (float T : {0.016f, 0.1f, 1.0f}) EXPECT_EQ(s.Update(T, 4.0f), 4.0f);
    EXPECT_EQ(s.GetVelocity(), 0.0f);
    float y = 0;
    // 600 steps of 1/60 make 10 seconds, enough for the damped swing around 10 to die out.
    for (int i = 0; i < 600; ++i) y = s.Update(1.0f / 60, 10.0f);
    EXPECT_NEAR(y, 10.0f, 1e-3f);
    // Large steps stay stable.
    for (int i = 0; i < 50; ++i) y = s.Update(0.5f, -3.0f);
    EXPECT_NEAR(y, -3.0f, 1e-2f);

    // A zero frequency stays finite instead of turning the output into NaN.
    SecondOrderDynamics1D frozen;
    // Compute raises the 0 to 1e-6, which makes k2 about 2.5e10: huge, but finite.
    frozen.Configure(0, 1, 0);
    frozen.UpdateInstant(1);
    EXPECT_TRUE(std::isfinite(frozen.Update(0.1f, 2.0f)));
}

TEST(SecondOrderDynamics, VectorAndQuaternionMembers) {
    SecondOrderDynamics3D v;
    v.Configure(1, 1, 0);
    v.UpdateInstant({1, 2, 3});
    v.AddVelocity({1, 0, 0});
    // The target equals the start value, so only the added velocity moves x: 1 + 0.1 * 1 = 1.1.
    EXPECT_EQ(v.Update(0.1f, {1, 2, 3}), engine::Vector3(1.1f, 2, 3));  // moved by T * velocity
    EXPECT_EQ(v.GetCurrValue(), engine::Vector3(1.1f, 2, 3));

    SecondOrderDynamics2D w;
    w.Configure(1, 1, 0);
    w.UpdateInstant({0, 0});
    w.Update(0.1f, {1, 1});
    // The first step only built up velocity; this one moves by 0.1 * 3.14159, as in the scalar
    // test.
    const engine::Vector2 second = w.Update(0.1f, {1, 1});
    EXPECT_NEAR(second.x, 0.314159f, 1e-5f);
    EXPECT_EQ(second.x, second.y);

    SecondOrderDynamicsQuaternion q;
    q.Configure(1, 1, 0);
    // No UpdateInstant is needed, because the constructor already starts at the identity, at rest.
    for (int i = 0; i < 10; ++i) {
        const engine::Quaternion r = q.Update(0.1f, engine::Quaternion::Identity());
        EXPECT_EQ(r.w, 1.0f);
        EXPECT_EQ(r.x, 0.0f);
    }
    // The new target has w = 0, so a result of 1 shows that it was ignored.
    EXPECT_EQ(q.Update(0.0f, engine::Quaternion(1, 0, 0, 0)).w, 1.0f);  // previous target
}

TEST(SodParams, ScaleAndUnclampedLerp) {
    const SodParams a{1, 1, 0}, b{2, 0.5f, 1};
    // t = 2 goes past b: f = 1 + 1 * 2 = 3, z = 1 - 0.5 * 2 = 0, r = 0 + 1 * 2 = 2.
    const SodParams e = SodParams::Lerp(a, b, 2);
    EXPECT_FLOAT_EQ(e.f, 3);
    EXPECT_FLOAT_EQ(e.z, 0);
    EXPECT_FLOAT_EQ(e.r, 2);
    const SodParams s = b.Scale(2, 2, 3);
    EXPECT_FLOAT_EQ(s.f, 4);
    EXPECT_FLOAT_EQ(s.z, 1);
    EXPECT_FLOAT_EQ(s.r, 3);
}

}  // namespace
