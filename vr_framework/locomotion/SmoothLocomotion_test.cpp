/*
 * Drives the walking, jumping and choice of locomotion through simulated sticks and buttons and
 * judges them by positions, event order and component states. The tests with a full rig share one
 * path: make a floor, build the player, let it come to rest or run a frame, inject input, then
 * step frames before checking, since input takes effect only when a frame runs. The manager tests
 * also share stored preferences, which their fixture wipes around each test.
 */
#include "vr_framework/locomotion/SmoothLocomotion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"

namespace Voq::test {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr auto L = ControllerHand::Left;
constexpr auto R = ControllerHand::Right;

class SmoothLocomotionTest : public PlayerRigFixture {
protected:
    // Filled by the event recorders. The framework builds a new fixture object for every test, so
    // it starts empty each time.
    std::vector<std::string> log;
};

TEST_F(SmoothLocomotionTest, TheLeftStickWalksAtMovementSpeedAndSprintScalesIt) {
    MakeFloor();
    PlayerRig rig = MakePlayerRig();
    rig.smooth->SprintInput = {ControllerBinding::AButton};
    Settle();
    EXPECT_TRUE(rig.smooth->Enabled());
    // Taken after settling, so that the drop onto the floor is no part of the measured walk.
    const Vector3 start = rig.player->GetTransform()->Position();
    SetStick(L, Vector2(0, 1));
    Frames(60);
    Vector3 walked = rig.player->GetTransform()->Position() - start;
    EXPECT_NEAR(walked.z, 1.25f, 0.03f);  // one second at 1.25 m/s
    EXPECT_NEAR(walked.x, 0.0f, 1e-3);
    EXPECT_NEAR(rig.Feet(), 0.0f, 0.01f);
    EXPECT_TRUE(rig.controller->IsGrounded());
    EXPECT_NEAR(rig.controller->LastPlayerMoveTime, engine::Time::Now(), 1e-4);

    // Held through all the following frames, because the sprint binding reads the button's state
    // and not its press.
    SetButton(R, "PrimaryButton", true);
    SetStick(L, Vector2(1, 0));
    // Read after the input is set but before a frame runs, so all sixty frames count towards the
    // distance.
    const Vector3 before = rig.player->GetTransform()->Position();
    Frames(60);
    walked = rig.player->GetTransform()->Position() - before;
    EXPECT_NEAR(walked.x, 1.25f, 0.03f);  // strafe sprint factor
    EXPECT_NEAR(walked.z, 0.0f, 0.01f);
}

// No floor or body is needed here: the test only reads the chosen axis and never moves anything.
TEST_F(SmoothLocomotionTest, TheLongestNonZeroAxisWinsAndTheMoveActionCompetesTheSameWay) {
    ConnectRig();
    auto* smooth = engine::GameObject::Create("Body")->AddComponent<SmoothLocomotion>();
    smooth->inputAxis = {InputAxis::LeftThumbStickAxis, InputAxis::RightThumbStickAxis};
    Vector2 action;
    smooth->MoveAction = std::make_shared<engine::InputAction>("Move", engine::InputActionType::Value);
    // The binding captures the local variable by reference, so each assignment to it in the loop
    // below changes what the action reports in the next frame.
    smooth->MoveAction->AddCustomBinding([&action] { return action; });
    smooth->MoveAction->Enable();
    struct Case {
        Vector2 left, right, action, expected;
    };
    // The third and fourth rows swap which stick is longer, which shows that length decides and
    // not the place in the list. The last two rows do the same for the action: 0.9 replaces 0.6,
    // while 0.1 leaves it at 0.6. Values replace each other and are not added, or the last row
    // would give 0.7.
    const std::vector<Case> cases = {
            {{0.5f, 0}, {0, 0}, {0, 0}, {0.5f, 0}},  // a zero axis never replaces a non-zero one
            {{0, 0}, {0, -0.4f}, {0, 0}, {0, -0.4f}},
            {{0.3f, 0}, {0, -0.6f}, {0, 0}, {0, -0.6f}},  // between two the longer wins
            {{0.6f, 0}, {0, -0.3f}, {0, 0}, {0.6f, 0}},
            {{0.6f, 0}, {0, 0}, {0, 0.9f}, {0, 0.9f}},  // the action beats a shorter stick
            {{0.6f, 0}, {0, 0}, {0.1f, 0}, {0.6f, 0}},
    };
    for (const Case& c : cases) {
        SetStick(L, c.left);
        SetStick(R, c.right);
        action = c.action;
        // One frame carries the new stick and action values through to the component before the
        // axis is read.
        Frames();
        const Vector2 got = smooth->GetMovementAxis();
        EXPECT_NEAR(got.x, c.expected.x, 1e-5);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5);
    }
}

TEST_F(SmoothLocomotionTest, TinyMovesMoveSilentlyAndNegligibleOnesNotAtAll) {
    MakeFloor();
    // Gravity is off so that the explicit moves below are what shifts the body and fills the log.
    PlayerRig rig = MakePlayerRig(Vector3(0, 1.1f, 0), {.gravity = false});
    Settle();
    // Both recorders write to the same log, so it shows order as well as number. They are created
    // after settling, which keeps earlier moves out of it.
    EventRecorder before{SmoothLocomotion::OnBeforeMove(), "before", log};
    EventRecorder after{SmoothLocomotion::OnAfterMove(), "after", log};
    auto* t = rig.player->GetTransform();
    // A controller ignores moves shorter than its minimum distance. Zero stops it from swallowing
    // the tiny step below, so that the component's own threshold is what gets tested.
    rig.body->SetMinMoveDistance(0.0f);

    const Vector3 p0 = t->Position();
    // About 0.000014 m: long enough to move the body, too short to raise the events.
    rig.smooth->MoveCharacter(Vector3(std::sqrt(2e-10f), 0, 0));  // rounds to a length of 0
    EXPECT_GT(t->Position().x, p0.x);
    EXPECT_TRUE(log.empty());
    const Vector3 p1 = t->Position();
    // About 0.000007 m, half the squared length of the cut-off's upper side tested above by a
    // factor of four, and here the position must stay exactly equal.
    rig.smooth->MoveCharacter(Vector3(std::sqrt(0.5e-10f), 0, 0));
    EXPECT_EQ(t->Position(), p1);
    EXPECT_TRUE(log.empty());
    rig.smooth->MoveCharacter(Vector3(0.1f, 0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_FLOAT_EQ(rig.smooth->Magnitude, 0.1f);

    // A disabled component still performs moves others ask for.
    rig.smooth->SetEnabled(false);
    rig.smooth->MoveCharacter(Vector3(0.1f, 0, 0));
    // Two entries from each of the two 0.1 m moves. The tiny ones added none.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SmoothLocomotionTest, JumpLiftsTheCharacterAndGravityBringsItBack) {
    MakeFloor();
    PlayerRig rig = MakePlayerRig();
    rig.smooth->JumpInput = {ControllerBinding::AButton};
    Settle();
    SetButton(R, "PrimaryButton", true);
    // The button is held for two frames and released before the climb is measured, so the body
    // must rise on the speed it was given.
    Frames(2);
    SetButton(R, "PrimaryButton", false);
    float highest = 0.0f;
    // Rising at 3 m/s takes about 0.3 s, so thirty frames (half a second) include the peak. The
    // highest value is kept because the peak can fall on any of them.
    for (int i = 0; i < 30; ++i) {
        Frames();
        highest = std::max(highest, rig.Feet());
    }
    EXPECT_GT(highest, 0.3f);  // 3 m/s up against gravity: about 0.46 m
    // The whole flight lasts about 0.6 s, so a further second leaves ample time to land.
    Frames(60);
    EXPECT_NEAR(rig.Feet(), 0.0f, 0.01f);
    EXPECT_TRUE(rig.controller->IsGrounded());
}

TEST_F(SmoothLocomotionTest, ARigidBodyStandingStillGetsFrictionAndStaticDragAndJumpsOnlyOnceIn200ms) {
    MakeFloor();
    auto* o = engine::GameObject::Create("RigidPlayer");
    o->GetTransform()->SetPosition(Vector3(0, 0.01f, 0));
    auto* player = o->AddComponent<VoqPlayerController>();
    player->GroundedLayers = kGround;
    auto* smooth = o->AddComponent<SmoothLocomotion>();
    // Set before the first frame runs, because the rigid body is built in that frame according to
    // this type.
    smooth->ControllerType = PlayerControllerType::Rigidbody;
    // The two materials differ in friction, 1 against 0, so the collider's value below tells which
    // one is applied while standing still.
    smooth->FrictionMaterial = engine::PhysicMaterial{1.0f, 1.0f, 0.0f};
    smooth->MovementMaterial = engine::PhysicMaterial{0.0f, 0.0f, 0.0f};
    Frames(30);
    auto* rb = o->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rb, nullptr);  // built on the first frame
    EXPECT_FLOAT_EQ(rb->Mass(), 50.0f);
    EXPECT_FLOAT_EQ(player->DistanceFromGroundOffset, -0.087f);
    EXPECT_FLOAT_EQ(rb->Drag(), 5.0f);
    EXPECT_FLOAT_EQ(o->GetComponent<engine::SphereCollider>()->Material().staticFriction, 1.0f);

    smooth->DoRigidBodyJump();
    // Read with no frame in between: the jump changes the velocity at once, before gravity or drag
    // can act on it.
    const float up = rb->Velocity().y;
    EXPECT_GT(up, 2.5f);
    smooth->DoRigidBodyJump();  // within 0.2 s: nothing
    EXPECT_FLOAT_EQ(rb->Velocity().y, up);
}

class LocomotionManagerTest : public PlayerRigFixture {
protected:
    // Preferences outlive a single test, so a choice saved by one would decide the starting state
    // of the next. Clearing on both sides also keeps them out of other fixtures.
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
};

TEST_F(LocomotionManagerTest, StoredChoiceLoadsAndEveryNonTeleportChoiceSavesAsOne) {
    struct Case {
        int stored;
        LocomotionType loaded;
    };
    for (const Case& c : {Case{0, LocomotionType::Teleport}, Case{1, LocomotionType::SmoothLocomotion},
                          Case{2, LocomotionType::SmoothLocomotion}}) {
        engine::PlayerPrefs::SetInt("LocomotionSelection", c.stored);
        auto* rigRoot = engine::GameObject::Create("Rig");
        auto* manager = rigRoot->AddComponent<LocomotionManager>();
        // Set after the component is added but before its first frame, which is when the stored
        // choice is read.
        manager->LoadLocomotionFromPrefs = true;
        Frames();
        EXPECT_EQ(manager->SelectedLocomotion(), c.loaded) << c.stored;
        // Destroyed at once, so that the next case starts with a new manager that has to read the
        // preference itself.
        engine::Object::DestroyImmediate(rigRoot);
    }
    auto* manager = engine::GameObject::Create("Rig")->AddComponent<LocomotionManager>();
    Frames();
    // The key still holds 2 from the last case, so reading 1 proves a write. None is stored like
    // smooth movement and would therefore load as smooth movement.
    manager->ChangeLocomotion(LocomotionType::None, true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LocomotionSelection", -1), 1);
    manager->LocomotionToggle();  // from None: smooth; not saved without the flag
    EXPECT_EQ(manager->SelectedLocomotion(), LocomotionType::SmoothLocomotion);
    // Teleport would be stored as 0, so the 1 still found below shows that a plain toggle writes
    // nothing.
    manager->LocomotionToggle();
    EXPECT_EQ(manager->SelectedLocomotion(), LocomotionType::Teleport);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LocomotionSelection", -1), 1);
}

TEST_F(LocomotionManagerTest, TheChoiceSwitchesTheComponentsAndABindingTogglesOnItsDownFrame) {
    MakeFloor();
    PlayerRig rig = MakePlayerRig();
    rig.manager->locomotionToggleInput = {ControllerBinding::XButtonDown};
    Frames();
    EXPECT_EQ(rig.manager->SelectedLocomotion(), LocomotionType::SmoothLocomotion);
    EXPECT_TRUE(rig.smooth->Enabled());
    EXPECT_FALSE(rig.teleport->Enabled());
    // The teleport component's enabled state and its permission to teleport are separate switches,
    // and the last step of this test makes them differ.
    EXPECT_FALSE(rig.teleport->TeleportationEnabled());

    SetButton(L, "PrimaryButton", true);  // X pressed: one toggle on its down frame
    Frames();
    SetButton(L, "PrimaryButton", false);
    // A second frame after the release: if letting go also counted, the choice would be back at
    // smooth movement.
    Frames();
    EXPECT_EQ(rig.manager->SelectedLocomotion(), LocomotionType::Teleport);
    EXPECT_FALSE(rig.smooth->Enabled());
    EXPECT_TRUE(rig.teleport->Enabled());
    EXPECT_TRUE(rig.teleport->TeleportationEnabled());

    rig.manager->ToggleLocomotionType();  // not saved, the teleport component left enabled
    EXPECT_EQ(rig.manager->SelectedLocomotion(), LocomotionType::SmoothLocomotion);
    EXPECT_TRUE(rig.teleport->Enabled());
    EXPECT_FALSE(rig.teleport->TeleportationEnabled());
}

TEST_F(LocomotionManagerTest, InAFrameTheToggleActionPerformsTheBindingsAreNotRead) {
    MakeFloor();
    PlayerRig rig = MakePlayerRig();
    engine::Vector2 pressed;
    rig.manager->LocomotionToggleAction = std::make_shared<engine::InputAction>("Toggle");
    rig.manager->LocomotionToggleAction->AddCustomBinding([&pressed] { return pressed; });
    rig.manager->locomotionToggleInput = {ControllerBinding::XButton};
    // The rig enabled the manager before the action was assigned, so it has to be switched off and
    // on to pick the action up.
    rig.manager->SetEnabled(false);
    rig.manager->SetEnabled(true);  // subscribes to the action
    Frames();
    // The checks below tell one toggle from two by where the choice ends up, which works only from
    // a known start.
    ASSERT_EQ(rig.manager->SelectedLocomotion(), LocomotionType::SmoothLocomotion);

    SetButton(L, "PrimaryButton", true);  // X held: one toggle a frame from the bindings
    pressed = engine::Vector2(1, 0);      // and the action performs in the same frame
    // If both sources counted, two toggles in this frame would cancel out and leave smooth
    // movement selected.
    Frames();
    EXPECT_EQ(rig.manager->SelectedLocomotion(), LocomotionType::Teleport) << "one toggle, by the action only";
    // The action's value has not changed, so it does not perform again, while X is still held and
    // its binding toggles once more.
    Frames();
    EXPECT_EQ(rig.manager->SelectedLocomotion(), LocomotionType::SmoothLocomotion) << "the binding again";
}

}  // namespace
}  // namespace Voq::test
