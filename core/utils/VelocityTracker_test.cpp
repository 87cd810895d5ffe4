/*
 * Feeds the tracker explicit positions and times to check its averaging, capacity and same-time
 * handling without a running engine. A final scene test samples a real transform against the game
 * clock.
 */
#include "core/utils/VelocityTracker.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;

TEST(VelocityTracker, MeanOfConsecutiveVelocities) {
    VelocityTracker v;
    v.Init();
    EXPECT_EQ(v.EvalVelocity(), Vector3::Zero());
    v.TrackPosition({0, 0, 0}, 0.0f);
    // A single sample has no neighbour, so there is still no velocity.
    EXPECT_EQ(v.EvalVelocity(), Vector3::Zero());
    v.TrackPosition({1, 0, 0}, 0.5f);
    EXPECT_EQ(v.EvalVelocity(), Vector3(2, 0, 0));

    VelocityTracker three;
    three.Init();
    three.TrackPosition({0, 0, 0}, 0);
    three.TrackPosition({1, 0, 0}, 1);
    three.TrackPosition({3, 0, 0}, 2);
    // The two pairs move at 1 and 2 units per second, which average to 1.5.
    EXPECT_EQ(three.EvalVelocity(), Vector3(1.5f, 0, 0));

    three.Reset();
    three.TrackPosition({5, 5, 5}, 3);
    // Had the old samples survived the reset, the jump to (5, 5, 5) would show up as a velocity.
    EXPECT_EQ(three.EvalVelocity(), Vector3::Zero());
    three.Init();  // a second Init keeps the samples
    EXPECT_EQ(three.SampleCount(), 1);
}

TEST(VelocityTracker, KeepsTheLastEightSamples) {
    VelocityTracker v;
    v.Init();
    // x = t^2 at t = 0..8: the last eight samples (t = 1..8) give differences 3, 5, ..., 15.
    for (int t = 0; t <= 8; ++t) v.TrackPosition({static_cast<float>(t * t), 0, 0}, static_cast<float>(t));
    EXPECT_EQ(v.SampleCount(), 8);
    // Seven pairs sum to 63, so the mean is 9; keeping the sample at t = 0 would add a difference
    // of 1 and lower it to 8.
    EXPECT_FLOAT_EQ(v.EvalVelocity().x, (3 + 5 + 7 + 9 + 11 + 13 + 15) / 7.0f);
}

TEST(VelocityTracker, SamplesOfOneFrameDoNotDivideByZero) {
    VelocityTracker v;
    v.Init();
    v.TrackPosition({0, 0, 0}, 1.0f);
    v.TrackPosition({1, 0, 0}, 1.0f);  // same frame
    EXPECT_EQ(v.EvalVelocity(), Vector3::Zero());
    v.TrackPosition({2, 0, 0}, 1.5f);
    EXPECT_EQ(v.EvalVelocity(), Vector3(2, 0, 0));  // only the pair with time between them counts

    VelocityTracker bad;
    bad.probeCapacity = 0;
    // The capacity is read when Init runs, so it has to be set beforehand.
    EXPECT_THROW(bad.Init(), std::runtime_error);
}

class VelocityTrackerScene : public engine::test::EngineFixture {};

TEST_F(VelocityTrackerScene, SamplesTheTargetAtGameTime) {
    engine::GameObject* go = engine::GameObject::Create("Razor");
    VelocityTracker v;
    v.target = go->GetTransform();
    v.Init();
    for (int i = 0; i < 4; ++i) {
        // Stepping first advances the clock, so each sample gets its own time; 0.5 units every 0.1
        // s is 5 units per second.
        Step(1, 0.1f);
        go->GetTransform()->SetPosition({0, 0, 0.5f * static_cast<float>(i)});
        v.TrackPosition();
    }
    EXPECT_NEAR(v.EvalVelocity().z, 5.0f, 1e-3f);
    v.target = nullptr;
    v.TrackPosition();  // no target: nothing sampled
    // The four earlier samples remain, as losing the target does not clear them.
    EXPECT_EQ(v.SampleCount(), 4);
}

}  // namespace
