/*
 * Plays touches and frame steps against a phone session and checks the camera's zoom and
 * look-around, taps on a tool beneath UI, and the rule that one thing is held at a time. The
 * fixture starts a session for each test, and the tests then act through the rig's camera,
 * grabber, holder and controller. Touch changes are each followed by Step before the next one, so
 * that the game sees them in separate frames. A step counts as 1/30 s, which the expected speeds
 * and hold times rely on.
 */
#include "mobile/input/MobilePlayerCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/session/GameTools.h"
#include "mobile/input/LockUI.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/SprayCanActiveTool.h"

namespace Game::Mobile {
namespace {

using engine::Vector2;
using engine::Vector3;
using test::PhoneRig;

/// A prop that records how it was let go.
class FakeProp final : public engine::MonoBehaviour, public IMobileProp {
public:
    void OnGrabbed(ActivePropHolder&) override { ++grabs; }
    void OnReleased(bool instant, Vector3) override { releases.push_back(instant); }
    int grabs = 0;
    std::vector<bool> releases;
};

class PhonePlayerTest : public ::testing::Test, public test::PhoneSession {
protected:
    void SetUp() override { rig = StartPhoneSession(); }
    PhoneRig rig;
    engine::CapturingLogSink log;
};

TEST_F(PhonePlayerTest, ZoomMultipliersAndTheFieldOfViewFollowAtMostOneHundredDegreesASecond) {
    struct Case {
        float normalized, multiplier;
    };
    // The middle cases cover both slopes and their meeting point; -1 shows that input below the
    // range stops at the smallest multiplier.
    for (const Case c : {Case{0.0f, 0.5f}, Case{0.25f, 0.75f}, Case{0.5f, 1.0f}, Case{1.0f, 2.0f}, Case{-1.0f, 0.5f}}) {
        rig.camera->SetZoomMultiplier(c.normalized);
        EXPECT_FLOAT_EQ(rig.camera->CurrentZoomMultiplier(), c.multiplier) << c.normalized;
    }
    rig.camera->SetZoomMultiplier(1.0f);
    const float before = rig.cam->FieldOfView();
    Step();
    // The target is now twice the raw field of view, far more than one step away, so the first
    // frame moves by the full 100 / 30, about 3.33 degrees.
    EXPECT_NEAR(rig.cam->FieldOfView() - before, 100.0f / 30.0f, 1e-3f);
    // From 60 to 120 degrees takes 18 steps at that speed, so 60 leave ample room to settle.
    Step(60);
    EXPECT_NEAR(rig.cam->FieldOfView(), rig.camera->CurrentRawFov() * 2.0f, 1e-3f);
}

TEST_F(PhonePlayerTest, LookAroundDragsClampThePitchAndEveryLiftEndsTheRotation) {
    int rotated = 0, finished = 0;
    auto r = rig.camera->OnRotated().SubscribeScoped([&] { ++rotated; });
    auto f = rig.camera->OnRotationFinished().SubscribeScoped([&] { ++finished; });
    Down(0, Vector2(640, 360));
    Step();
    for (int i = 0; i < 10; ++i) {
        Move(0, Vector2(640 + 40.0f * (i + 1), 360 + 60.0f * (i + 1)));  // up the screen: pitch goes down
        Step();
    }
    Up(0);
    Step();
    // OnRotated is raised for each accepted drag, whether or not the pitch was clamped, hence one
    // per move.
    EXPECT_EQ(rotated, 10);
    EXPECT_EQ(finished, 1);
    const Vector3 e = rig.camera->TargetLocalRotation().EulerAngles();
    // DeltaAngle is needed because a pitch of -30 can read back as 330.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, e.x), -30.0f, 0.01f);

    // With a tool held the look-around refuses the drag, but the lift still ends the rotation.
    auto* spray = PhoneRig::MakeTool<SprayCanActiveTool>("Spray", rig.InView(0.3f));
    Step();
    ASSERT_TRUE(rig.grabber->TryToGrab(spray));
    Down(0, Vector2(100, 100));
    Step();
    Move(0, Vector2(200, 100));
    Step();
    Up(0);
    Step();
    EXPECT_EQ(rotated, 10);
    EXPECT_EQ(finished, 2);
}

TEST_F(PhonePlayerTest, APressOverUiTapsTheToolUnderItOnlyWithinHalfASecondAndLockUiNever) {
    auto* spray = PhoneRig::MakeTool<SprayCanActiveTool>("Spray", rig.InView(0.3f));
    Step();
    const Vector2 at = rig.ScreenOf(spray->GetTransform()->Position());
    // Centred on the tool's screen position, so each press below lands on the element with the
    // tool behind it.
    engine::Image* button = rig.UiElement("Button", at, Vector2(120, 120));
    Step();

    Down(0, at);
    Step(18);  // 0.6 s
    Up(0);
    Step();
    EXPECT_FALSE(rig.holder->Hold());

    Down(0, at);
    // 10 steps are 0.33 s, inside the half second that the 0.6 s press above exceeded.
    Step(10);
    Up(0);
    Step();
    ASSERT_TRUE(rig.holder->Hold());
    // Puts the tool away so that the last press starts with nothing held.
    rig.grabber->TryToRelease(true);
    Step(10);

    // The press that follows lasts a single step, so its length cannot be what prevents the grab.
    button->GetGameObject()->AddComponent<LockUI>();
    Down(0, at);
    Step();
    Up(0);
    Step();
    EXPECT_FALSE(rig.holder->Hold());
}

TEST_F(PhonePlayerTest, OnePropOrToolAtATimeAndTheResultsLetGoOfEverything) {
    auto* a = engine::GameObject::Create("PropA")->AddComponent<FakeProp>();
    auto* b = engine::GameObject::Create("PropB")->AddComponent<FakeProp>();
    std::vector<ControlState> states;
    auto s = rig.controller->OnControlStateChanged().SubscribeScoped([&](ControlState c) { states.push_back(c); });
    ASSERT_TRUE(rig.grabber->TryToGrab(a));
    ASSERT_TRUE(rig.grabber->TryToGrab(b));
    EXPECT_EQ(a->releases, std::vector<bool>{true});  // back to its stand at once
    EXPECT_EQ(rig.props->ActiveProp(), b);
    // Taking the second prop lets go of the first, which shows as a pass through SceneMode between
    // the two PropsMode entries.
    EXPECT_EQ(states,
              (std::vector<ControlState>{ControlState::PropsMode, ControlState::SceneMode, ControlState::PropsMode}));

    auto* spray = PhoneRig::MakeTool<SprayCanActiveTool>("Spray", rig.InView(0.3f));
    Step();
    int picks = 0;
    auto p = GameTools::Instance()->OnPickTool().SubscribeScoped([&](GameTool*) { ++picks; });
    ASSERT_TRUE(rig.grabber->TryToGrab(spray));
    EXPECT_EQ(b->releases, std::vector<bool>{true});
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::EditMode);
    EXPECT_FALSE(rig.grabber->TryToGrab(a));  // a held tool must be put away first
    // Still the one grab from the start: the refused attempt never reached the prop.
    EXPECT_EQ(a->grabs, 1);

    GameManager::Instance()->EndGameSession();
    Step();
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::SceneMode);
    EXPECT_FALSE(rig.holder->Hold());
}

}  // namespace
}  // namespace Game::Mobile
