/*
 * Feeds stick and action values to a PlayerRotation one frame at a time and checks the yaw, the
 * chosen input and the events raised. Both event recorders write to one shared log, so the tests
 * can check the order of events as well as their number. Turns depend on the previous frame's
 * input, so the order of the Play calls matters.
 */
#include "vr_framework/locomotion/PlayerRotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vr_framework/locomotion/LocomotionTestRig.h"

namespace Voq::test {
namespace {

constexpr auto L = ControllerHand::Left;
constexpr auto R = ControllerHand::Right;

class PlayerRotationTest : public LocomotionRigFixture {
protected:
    PlayerRotationTest() {
        ConnectRig();
        rotation = engine::GameObject::Create("Player")->AddComponent<PlayerRotation>();
    }
    /// Plays one frame with the right stick at x; returns the yaw after it.
    float Play(float x) {
        SetStickX(R, x);
        Frames();
        return Yaw(*rotation->GetTransform());
    }

    PlayerRotation* rotation = nullptr;
    // Declared before the recorders that write to it: members are destroyed in reverse order, so
    // the log outlives both.
    std::vector<std::string> log;
    EventRecorder before{PlayerRotation::OnBeforeRotate(), "before", log};
    EventRecorder after{PlayerRotation::OnAfterRotate(), "after", log};
};

struct SnapCase {
    const char* name;
    std::vector<float> inputs;
    std::vector<float> yaws;  // after each frame
    int turns;
};

TEST_F(PlayerRotationTest, SnapTurnsOncePerDeflectionPastTheFixedThreshold) {
    const std::vector<SnapCase> cases = {
            {"held stick turns once, on the frame it crosses", {0.05f, 0.5f, 0.9f, 0.5f}, {0, 45, 45, 45}, 1},
            {"left after right turns back at once", {0.5f, -0.2f}, {45, 0}, 2},
            {"exactly the threshold turns", {0.1f}, {45}, 1},
            {"just under it does not", {0.099f, -0.099f}, {0, 0}, 0},
            {"back inside the threshold re-arms", {0.5f, 0.05f, 0.5f}, {45, 45, 90}, 2},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame at rest clears the input left by the previous case. Without it, a case starting
        // at 0.5 right after one ending at 0.5 would cross no threshold and not turn.
        Play(0.0f);
        rotation->GetTransform()->SetRotation(engine::Quaternion::Identity());
        log.clear();
        for (size_t i = 0; i < c.inputs.size(); ++i) EXPECT_NEAR(Play(c.inputs[i]), c.yaws[i], 1e-3) << "frame " << i;
        std::vector<std::string> expected;
        for (int i = 0; i < c.turns; ++i) expected.insert(expected.end(), {"before", "after"});
        EXPECT_EQ(log, expected);
    }
}

TEST_F(PlayerRotationTest, SnapKeepsPitchAndRollAndMarksTheTurnAsRecent) {
    rotation->GetTransform()->SetEulerAngles(engine::Vector3(10, 0, 0));
    Play(0.0f);
    // The last snap time starts at 0, so early on the clock itself could still be within 0.1 s of
    // it; half a second of frames rules that out.
    Frames(30);
    EXPECT_FALSE(rotation->RecentlySnapTurned());
    Play(1.0f);
    EXPECT_NEAR(rotation->GetTransform()->EulerAngles().x, 10.0f, 1e-3);
    EXPECT_NEAR(Yaw(*rotation->GetTransform()), 45.0f, 1e-3);
    EXPECT_TRUE(rotation->RecentlySnapTurned());
    // Seven frames are about 0.117 s, just past the 0.1 s window; six would land right on its
    // limit.
    Frames(7);  // 7/60 s later
    EXPECT_FALSE(rotation->RecentlySnapTurned());
}

TEST_F(PlayerRotationTest, SmoothTurnsAtSpeedTimesInputAndEndsWithOneEventAtExactlyZero) {
    rotation->RotationType = RotationMechanic::Smooth;
    EXPECT_NEAR(Play(0.09f), 0.0f, 1e-5);  // under the minimum
    const float perFrame = 40.0f * 0.1f * kDt;
    EXPECT_NEAR(Play(0.1f), perFrame, 1e-4);
    // The same deflection the other way undoes the previous frame's turn, bringing the yaw back to
    // 0.
    EXPECT_NEAR(Play(-0.1f), 0.0f, 1e-4);
    EXPECT_NEAR(Play(1.0f), 40.0f * kDt, 1e-4);
    EXPECT_TRUE(log.empty());
    Play(0.02f);  // released but not yet at rest
    EXPECT_TRUE(log.empty());
    Play(0.0f);
    // The second frame at rest adds no event, because the previous input is then already 0.
    Play(0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(PlayerRotationTest, GreatestNonZeroAxisWins) {
    rotation->inputAxis = {InputAxis::LeftThumbStickAxis, InputAxis::RightThumbStickAxis};
    struct Case {
        float left, right, expected;
    };
    // The comparison is signed, so 0.3 beats -0.8 on either stick although it is the smaller push.
    // A stick at 0 does not compete, so -0.8 and -0.5 win against it.
    for (const Case& c :
         {Case{-0.8f, 0.3f, 0.3f}, Case{0.3f, -0.8f, 0.3f}, Case{-0.8f, 0.0f, -0.8f}, Case{0.0f, -0.5f, -0.5f}}) {
        SetStickX(L, c.left);
        SetStickX(R, c.right);
        Frames();
        EXPECT_FLOAT_EQ(rotation->GetAxisInput(), c.expected) << c.left << ", " << c.right;
    }
}

TEST_F(PlayerRotationTest, ActionInputCompetesWithTheSticks) {
    auto action = std::make_shared<engine::InputAction>("Rotate", engine::InputActionType::Value);
    float actionX = 0.0f;
    // The binding holds actionX by reference, so assigning the variable changes what the action
    // reads next.
    action->AddCustomBinding([&actionX] { return engine::Vector2(actionX, 0.0f); });
    action->Enable();
    rotation->RotateAction = action;
    actionX = -0.4f;
    SetStickX(R, 0.0f);
    Frames();
    EXPECT_FLOAT_EQ(rotation->GetAxisInput(), -0.4f);
    actionX = 0.6f;
    SetStickX(R, 0.2f);
    Frames();
    EXPECT_FLOAT_EQ(rotation->GetAxisInput(), 0.6f);
}

TEST_F(PlayerRotationTest, WithoutAllowInputNothingTurnsInEitherMode) {
    rotation->AllowInput = false;
    for (RotationMechanic mode : {RotationMechanic::Snap, RotationMechanic::Smooth}) {
        rotation->RotationType = mode;
        // A full push followed by a release would raise events in either mode if input were
        // handled, so the empty log covers the snap and the end of a smooth turn.
        EXPECT_NEAR(Play(1.0f), 0.0f, 1e-5);
        EXPECT_NEAR(Play(0.0f), 0.0f, 1e-5);
    }
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Voq::test
