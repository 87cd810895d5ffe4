#include "mobile/tools/ActiveToolController.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/session/GameManager.h"
#include "core/session/GameTools.h"
#include "customer_work/rig/SpringBonesController.h"
#include "engine/animation/SpringBones.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/ScissorsActiveTool.h"
#include "mobile/tools/SprayCanActiveTool.h"

namespace Game::Mobile {
namespace {

using engine::Vector2;
using engine::Vector3;
using test::PhoneRig;

class ActiveToolControllerTest : public ::testing::Test, public test::PhoneSession {
protected:
    void SetUp() override {
        rig = StartPhoneSession();
        states = rig.controller->OnControlStateChanged().SubscribeScoped(
                [this](ControlState s) { stateLog.push_back(s); });
    }
    template <class T>
    T* Tool(const char* name, Vector3 at) {
        T* tool = PhoneRig::MakeTool<T>(name, at);
        auto* events = tool->GetGameObject()->template GetComponent<Voq::GrabbableSceneEvents>();
        events->onTriggerDown.AddListener([this] { ++triggerDowns; });
        events->onTriggerUp.AddListener([this] { ++triggerUps; });
        Step();
        return tool;
    }
    void Tap(Vector2 at) {
        Down(0, at);
        Step();
        Up(0);
        Step();
    }
    /// Frames until pred holds, at most max; -1 when it never did.
    template <class Pred>
    int FramesUntil(Pred pred, int max) {
        for (int i = 0; i <= max; ++i) {
            if (pred()) return i;
            Step();
        }
        return -1;
    }

    PhoneRig rig;
    std::vector<ControlState> stateLog;
    engine::ScopedSubscription states;
    int triggerDowns = 0, triggerUps = 0;
    engine::CapturingLogSink log;
};

TEST_F(ActiveToolControllerTest, TapHoldDragLiftAndPutAway) {
    const Vector3 shelf = rig.InView(0.3f);
    auto* scissors = Tool<ScissorsActiveTool>("Scissors", shelf);
    int picks = 0;
    auto pick = GameTools::Instance()->OnPickTool().SubscribeScoped([&](GameTool* t) { picks += t == scissors; });

    // A tap on the tool takes it: edit mode, the pick event, and the close-up of the head in 0.2 s.
    Tap(rig.ScreenOf(scissors->GetTransform()->Position()));
    ASSERT_TRUE(rig.holder->Hold());
    EXPECT_EQ(rig.holder->ActiveTool(), scissors);
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::EditMode);
    EXPECT_EQ(stateLog, std::vector<ControlState>{ControlState::EditMode});
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(scissors->GetComponent<engine::Collider>()->Enabled());  // placed on the hair, never pushed by it
    EXPECT_TRUE(rig.camera->IsChangingPose());
    EXPECT_FALSE(rig.tools->IsCameraReady());
    const int closeUp = FramesUntil([&] { return rig.tools->IsCameraReady(); }, 30);
    EXPECT_GE(closeUp, 5);
    EXPECT_LE(closeUp, 8);
    const Vector3 head = rig.tools->HeadCenter();
    EXPECT_NEAR(rig.cam->FieldOfView(), 40.0f, 0.01f);
    EXPECT_LT(Vector3::Distance(rig.camera->CamWorldPos(), head + Vector3(0, 0.28f, 0.7f)), 0.02f);
    EXPECT_LT(Vector3::Distance(rig.sphere->Center(), head), 1e-4f);
    EXPECT_NEAR(Vector3::Distance(rig.walker->CurrentPosition(), head), 0.3f, 1e-4f);
    EXPECT_TRUE(scissors->Projection()->GetGameObject()->ActiveSelf());

    // A held finger: nothing before 0.8 s, exactly one trigger-down then (0.2 s hold and 0.6 s countdown).
    const Vector2 middle(640, 360);
    Down(1, middle);
    Step();
    Step(22);
    EXPECT_EQ(triggerDowns, 0);
    EXPECT_TRUE(rig.tools->IsToolWorking());
    const int on = FramesUntil([&] { return triggerDowns > 0; }, 5);
    EXPECT_GE(on, 0);
    EXPECT_LE(on, 3);
    EXPECT_TRUE(rig.tools->IsTurnedOn());
    Step(30);
    EXPECT_EQ(triggerDowns, 1);
    EXPECT_EQ(triggerUps, 0);

    // Dragging moves the point within the 75 degree cone round the camera's line of sight.
    const Vector3 before = rig.walker->CurrentPosition();
    Vector2 at = middle;
    for (int i = 0; i < 40; ++i) {
        at.x += 60.0f;
        Move(1, at);
        Step();
        const Vector3 toCam = (rig.camera->CamWorldPos() - rig.sphere->Center()).Normalized();
        const Vector3 toPoint = (rig.walker->TargetPosition() - rig.sphere->Center()).Normalized();
        EXPECT_LE(Vector3::Angle(toCam, toPoint), 75.01f);
    }
    EXPECT_GT(Vector3::Distance(before, rig.walker->CurrentPosition()), 0.05f);

    // Lifting turns the tool off and back into the hand, once.
    Up(1);
    Step();
    EXPECT_EQ(triggerUps, 1);
    EXPECT_FALSE(rig.tools->IsTurnedOn());
    EXPECT_FALSE(rig.tools->IsToolWorking());

    // Putting it away sends it back to its shelf and leaves edit mode.
    rig.grabber->TryToRelease(true);
    EXPECT_LT(Vector3::Distance(scissors->GetTransform()->Position(), shelf), 1e-4f);
    EXPECT_FALSE(rig.holder->Hold());
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::SceneMode);
    EXPECT_FALSE(scissors->Projection()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(scissors->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(scissors->GetComponent<engine::Collider>()->Enabled());
}

TEST_F(ActiveToolControllerTest, AShortTapDoesNothingAndLiftingDuringTheCountdownTurnsOffWithoutTurningOn) {
    auto* spray = Tool<SprayCanActiveTool>("Spray", rig.InView(-0.3f));
    Tap(rig.ScreenOf(spray->GetTransform()->Position()));
    ASSERT_TRUE(rig.holder->Hold());
    ASSERT_GE(FramesUntil([&] { return rig.tools->IsCameraReady(); }, 30), 0);
    const engine::Pose handHeld = rig.holder->ToolWorldPose();
    int offs = 0;
    auto off = rig.tools->OnTurnOffTool().SubscribeScoped([&] { ++offs; });

    Tap(Vector2(640, 360));  // shorter than 0.2 s
    Step(30);
    EXPECT_FALSE(rig.tools->IsToolWorking());
    EXPECT_EQ(triggerDowns + triggerUps, 0);

    Down(2, Vector2(640, 360));
    Step(12);  // into the countdown
    ASSERT_TRUE(rig.tools->IsToolWorking());
    Up(2);
    Step();
    EXPECT_EQ(triggerDowns, 0);
    EXPECT_EQ(triggerUps, 1);  // the tool is switched off all the same
    EXPECT_EQ(offs, 0);        // but it never was on
    EXPECT_LT(Vector3::Distance(rig.holder->ToolWorldPose().position, handHeld.position), 0.01f);

    // A second tool cannot be taken while one is held.
    auto* other = Tool<ScissorsActiveTool>("Other", rig.InView(0.3f));
    EXPECT_FALSE(rig.grabber->TryToGrab(other));
    EXPECT_EQ(rig.holder->ActiveTool(), spray);
}

TEST_F(ActiveToolControllerTest, TheHeadSpringBonesRestWhileAToolIsHeldOnlyWhenSoConfigured) {
    SittingCharacter* customer = GameManager::Instance()->GetSittingCharacter();
    ASSERT_NE(customer, nullptr);
    auto* feederObject = engine::GameObject::Create("HeadSpringBones", customer->GetTransform());
    auto* bones = feederObject->AddComponent<engine::SpringBones>();
    customer->headSpringBones = feederObject->AddComponent<SpringBonesController>();
    auto* scissors = Tool<ScissorsActiveTool>("Scissors", rig.InView(0.3f));

    for (const bool configured : {false, true}) {
        SCOPED_TRACE(configured);
        rig.tools->disableSpringBones = configured;
        ASSERT_TRUE(rig.grabber->TryToGrab(scissors));
        Step();
        EXPECT_EQ(bones->Enabled(), !configured);
        rig.grabber->TryToRelease(true);
        Step();
        EXPECT_TRUE(bones->Enabled());  // back on after every release
    }

    // A customer without head bones, or whose feeder lost its bones, is left alone.
    engine::Object::Destroy(bones);
    Step();
    ASSERT_TRUE(rig.grabber->TryToGrab(scissors));
    Step();
    rig.grabber->TryToRelease(true);
    customer->headSpringBones.Reset();
    ASSERT_TRUE(rig.grabber->TryToGrab(scissors));
    Step();
    rig.grabber->TryToRelease(true);
}

TEST_F(ActiveToolControllerTest, AContinuousToolTurnsOnAgainWhileTheFingerStaysDown) {
    auto* spray = Tool<SprayCanActiveTool>("Spray", rig.InView(-0.3f));
    spray->continuousActivations = true;
    ASSERT_TRUE(rig.grabber->TryToGrab(spray));
    ASSERT_GE(FramesUntil([&] { return rig.tools->IsCameraReady(); }, 30), 0);
    Down(0, Vector2(640, 360));
    Step();
    Step(24);  // 0.8 s: first turn-on
    EXPECT_EQ(triggerDowns, 1);
    Step(38);  // 0.8 + 1.25 = 2.05 s: second
    EXPECT_EQ(triggerDowns, 2);
    EXPECT_EQ(triggerUps, 2);  // each turn-on of a continuous tool is a fresh press
    Step(28);                  // 3 s
    Up(0);
    Step(15);  // past 3.3 s: the next turn-on was cancelled
    EXPECT_EQ(triggerDowns, 2);
    EXPECT_EQ(triggerUps, 3);
}

TEST_F(ActiveToolControllerTest, EditModeCameraDragsPitchTheHolderWithinItsLimits) {
    struct Case {
        float dy, pitch;
    };
    // In turn from a level holder: +400 gives -100, clamped to -70; -200 back to -20; -500 to 105, clamped to 80.
    for (const Case c : {Case{400.0f, -70.0f}, Case{-200.0f, -20.0f}, Case{-500.0f, 80.0f}}) {
        ActiveToolController& tools = *rig.tools;
        tools.TryToRotateCamera(0.0f, c.dy, nullptr);
        float p = tools.TargetCameraHolderAngle().EulerAngles().x;
        if (p > 180.0f) p -= 360.0f;
        EXPECT_NEAR(p, c.pitch, 0.01f) << c.dy;
    }
}

}  // namespace
}  // namespace Game::Mobile
