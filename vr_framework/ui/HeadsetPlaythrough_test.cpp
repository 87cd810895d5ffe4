// One scripted headset player, frame by frame through the simulated rig: walks with the stick, teleports onto a
// platform that then moves, climbs a ladder, presses a world-space button with the pointer and types a word on
// the headset keyboard.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "vr_framework/locomotion/Climbable.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"
#include "vr_framework/locomotion/MovingPlatform.h"
#include "vr_framework/ui/VRCanvas.h"
#include "vr_framework/ui/VRKeyboard.h"
#include "vr_framework/ui/VRKeyboardKey.h"
#include "vr_framework/ui/VRTextInput.h"
#include "vr_framework/ui/VrUiTestRig.h"

namespace Voq::test {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr auto L = ControllerHand::Left;
constexpr auto R = ControllerHand::Right;

class HeadsetPlaythroughTest : public PlayerRigFixture {
protected:
    HeadsetPlaythroughTest() { engine::RegisterWorldComponents(); }

    /// Turns the right controller, where it is, towards a world point; it takes effect at the next frame.
    void PointAt(Vector3 target) {
        const Vector3 from = rig.rightHand->GetTransform()->Position();
        SetPose(R, rig.rightHand->GetTransform()->LocalPosition(), Quaternion::LookRotation(target - from));
        Frames(2);
    }
    /// Pulls and lets go of the right trigger, a frame each.
    void Click() {
        SetTrigger(R, 1.0f);
        Frames();
        SetTrigger(R, 0.0f);
        Frames();
    }

    PlayerRig rig;
};

TEST_F(HeadsetPlaythroughTest, WalkTeleportOntoAMovingPlatformClimbPressAndType) {
    MakeFloor();
    rig = MakePlayerRig();
    VRUISystem* module = MakeUiModule(rig.rightHand->GetTransform());
    Settle();
    ASSERT_TRUE(rig.controller->IsGrounded());

    // Walk: one second of full left stick forward.
    const Vector3 start = rig.player->GetTransform()->Position();
    SetStick(L, Vector2(0, 1));
    Frames(60);
    SetStick(L, Vector2(0, 0));
    Frames();
    const Vector3 walked = rig.player->GetTransform()->Position();
    EXPECT_NEAR(walked.z - start.z, 1.25f, 0.05f);
    EXPECT_NEAR(rig.Feet(), 0.0f, 0.01f);

    // Teleport onto a platform 10 cm high ahead, aiming 30 degrees down with the left hand.
    rig.manager->ChangeLocomotion(LocomotionType::Teleport, false);
    auto* platform = engine::GameObject::Create("Platform");
    platform->GetTransform()->SetPosition(Vector3(0, 0.0f, walked.z + 2.5f));
    platform->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 0.2f, 3));
    platform->AddComponent<MovingPlatform>()->MovementMethod = MovingPlatformMethod::PositionDifference;
    SetPose(L, Vector3(-0.2f, 1.2f, 0.2f), Quaternion::Euler(30, 0, 0));
    Frames(2);
    for (float y : {0.8f, 0.3f, 0.25f}) {
        SetStick(L, Vector2(0, y));
        Frames();
    }
    SetStick(L, Vector2(0, 0));
    Frames(45);
    const Vector3 landed = rig.player->GetTransform()->Position();
    EXPECT_GT(landed.z, walked.z + 1.0f) << "jumped ahead";
    EXPECT_NEAR(rig.Feet(), 0.1f, 0.02f) << "standing on the platform";
    EXPECT_TRUE(rig.controller->IsGrounded());

    // The platform slides 1 cm a frame sideways for a second and carries the player.
    for (int i = 0; i < 60; ++i) {
        platform->GetTransform()->SetPosition(platform->GetTransform()->Position() + Vector3(0.01f, 0, 0));
        Frames();
    }
    Frames(2);
    const Vector3 carried = rig.player->GetTransform()->Position();
    EXPECT_NEAR(carried.x - landed.x, 0.6f, 0.05f);
    EXPECT_NEAR(rig.Feet(), 0.1f, 0.02f);

    // Climb: grab a rung at the right hand and pull the hand down 40 cm; the body rises as much.
    const Vector3 hand = rig.rightHand->GetTransform()->Position();
    auto* ladder = engine::GameObject::Create("Ladder");
    ladder->GetTransform()->SetPosition(hand);
    ladder->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.05f, 0.05f, 0.05f));
    ladder->AddComponent<Climbable>();
    Frames(2);
    SetGrip(R, 1.0f);
    Frames(2);
    ASSERT_TRUE(rig.rightHand->HoldingItem());
    const float feetBefore = rig.Feet();
    const Vector3 handLocal = rig.rightHand->GetTransform()->LocalPosition();
    for (int i = 1; i <= 20; ++i) {
        SetPose(R, handLocal - Vector3(0, 0.02f * i, 0));
        Frames();
    }
    Frames(2);
    EXPECT_NEAR(rig.Feet() - feetBefore, 0.4f, 0.05f) << "climbed";
    SetGrip(R, 0.0f);
    SetPose(R, handLocal);
    Frames(90);
    EXPECT_NEAR(rig.Feet(), 0.1f, 0.02f) << "let go: back down on the platform";
    engine::Object::Destroy(ladder);
    Frames();

    // A world-space panel 1.5 m ahead of the head: a button, a text field and a two-key keyboard.
    const Vector3 centre = rig.head->Position() + Vector3(0, 0, 1.5f);
    engine::InputField* field = nullptr;
    engine::GameObject* keyboardObject = nullptr;
    int pressed = 0;
    {
        engine::ConstructionScope scope;
        engine::Canvas* canvas = MakeWorldCanvas(centre);
        canvas->GetGameObject()->AddComponent<VRCanvas>();
        auto* button = Widget<engine::Button>(canvas->GetTransform(), "Press", {30, 80}, {30, 20});
        button->OnClick().AddListener([&pressed] { ++pressed; });
        field = Widget<engine::InputField>(canvas->GetTransform(), "Name", {130, 80}, {100, 20});
        keyboardObject = engine::GameObject::Create("Keyboard", canvas->GetTransform());
        engine::RectTransform* board = engine::EnsureRectTransform(*keyboardObject);
        board->SetAnchorMin(Vector2::Zero());
        board->SetAnchorMax(Vector2::One());
        board->SetSizeDelta(Vector2::Zero());
        auto* keyboard = keyboardObject->AddComponent<VRKeyboard>();
        for (const char* code : {"h", "i"}) {
            auto* key = Widget<engine::Button>(keyboardObject->GetTransform(), code,
                                               {code[0] == 'h' ? 80.0f : 120.0f, 25}, {30, 30});
            key->GetGameObject()->AddComponent<VRKeyboardKey>()->Keycode = code;
        }
        auto* input = field->GetGameObject()->AddComponent<VRTextInput>();
        input->AttachedKeyboard = keyboard;
    }
    keyboardObject->SetActive(false);
    Frames();

    PointAt(CanvasPoint({30, 80}, centre));
    EXPECT_EQ(module->EventData()->pointerEnter.Get()->Name(), "Press");
    Click();
    EXPECT_EQ(pressed, 1) << "the world button clicked once";

    PointAt(CanvasPoint({130, 80}, centre));
    Click();
    ASSERT_TRUE(field->IsFocused());
    Frames();
    ASSERT_TRUE(keyboardObject->ActiveSelf()) << "focusing the field brings up the keyboard";
    for (float x : {80.0f, 120.0f}) {
        PointAt(CanvasPoint({x, 25}, centre));
        Click();
    }
    EXPECT_EQ(field->GetText(), "hi");
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace Voq::test
