/*
 * Drives the engine by hand through the fixture, with Step(count, seconds) running that many
 * frames of that length, and checks what Time reports afterwards. The cases cover scaling and
 * clamping, refused settings and steps, the replaceable clock, the switch to fixed-step values
 * inside a physics step, and a smoothing call that takes its delta from the frame.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Mathf.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

class TimeTest : public test::EngineFixture {};

TEST_F(TimeTest, FrameTimesFollowTheStepsAndTheScale) {
    EXPECT_EQ(Time::FrameCount(), 0);
    Step(3, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_NEAR(Time::Now(), 0.3f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledTime(), 0.3f, 1e-6f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.3f, 1e-6f);

    Time::SetTimeScale(0.001f);  // how the game pauses
    Step(1, 0.1f);
    // 0.1 s times 0.001 is 0.0001 s, while the unscaled delta keeps the whole 0.1 s.
    EXPECT_NEAR(Time::DeltaTime(), 0.0001f, 1e-9f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1f, 1e-7f);

    Time::SetTimeScale(1.0f);
    Step(1, 2.0f);  // a stall: the game sees at most the maximum delta
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 2.0f, 1e-6f);
}

TEST_F(TimeTest, BadValuesAreRefused) {
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    // One warning for each refused setter.
    EXPECT_EQ(Logs().Count(LogType::Warning), 2u);
    GetEngine().Step(std::numeric_limits<float>::quiet_NaN());
    GetEngine().Step(-1.0f);
    // The NaN and the negative step both count as frames but add no time.
    EXPECT_EQ(Time::Now(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(TimeTest, UtcComesFromTheEnginesClock) {
    const auto start = Time::UtcNow();
    // No frame is stepped here, so the 90 s show up only because UtcNow reads the clock at each
    // call.
    GetClock().Advance(90.0);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(Time::UtcNow() - start).count(), 90);
    const auto fixed = std::chrono::sys_days{std::chrono::year{2030} / 5 / 1};
    GetClock().SetUtcNow(fixed);
    EXPECT_EQ(Time::UtcNow(), fixed);
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(Time::TargetFrameRate(), 30);
}

TEST_F(TimeTest, PhysicsStepSeesTheFixedStepAsItsDelta) {
    // Records inside the callback, because Time gives the fixed-step values only there.
    struct Probe : MonoBehaviour {
        void OnPhysicsStep() override {
            deltas.push_back(Time::DeltaTime());
            times.push_back(Time::Now());
        }
        std::vector<float> deltas;
        std::vector<float> times;
    };
    auto* probe = GameObject::Create()->AddComponent<Probe>();
    Time::SetFixedDeltaTime(0.05f);
    Step(1, 0.0f);
    Step(1, 0.1f);
    // The frame of 0 s runs no physics step and the one of 0.1 s runs two of 0.05 s, ending at
    // 0.05 and 0.1. An ASSERT, since the lines below index the lists.
    ASSERT_EQ(probe->deltas.size(), 2u);
    EXPECT_FLOAT_EQ(probe->deltas[0], 0.05f);
    EXPECT_NEAR(probe->times[0], 0.05f, 1e-6f);
    EXPECT_NEAR(probe->times[1], 0.1f, 1e-6f);
    EXPECT_NEAR(Time::DeltaTime(), 0.1f, 1e-6f);  // outside the step, the frame's delta again
}

TEST_F(TimeTest, SmoothingWithoutADeltaUsesTheFrames) {
    Step(1, 0.1f);
    float velocity = 0;
    const float moved = Mathf::SmoothDamp(0.f, 10.f, velocity, 0.3f);
    // A velocity of its own, since SmoothDamp takes it by reference and both calls must start from
    // zero.
    float explicitVelocity = 0;
    EXPECT_GT(moved, 0.f);
    EXPECT_FLOAT_EQ(moved, Mathf::SmoothDamp(0.f, 10.f, explicitVelocity, 0.3f, Mathf::Infinity, 0.1f));
}

}  // namespace
}  // namespace engine
