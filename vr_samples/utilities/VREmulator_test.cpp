/*
 * Checks that keyboard and mouse input reaches a VR rig through VREmulator when no headset is
 * worn, and that the rig is left alone otherwise. The fixture builds the player and ties the
 * emulator's named actions to keys and mouse controls. The tests inject raw input with
 * InputTestDevice, advance frames so that the emulator can act on it, then read the outcome from
 * the input bridge, the controller transforms and the player. Input has to be set before the frame
 * that is meant to see it.
 */
#include "vr_samples/utilities/VREmulator.h"

#include <gtest/gtest.h>

#include "engine/core/ConstructionScope.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputTestDevice.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/locomotion/PlayerTeleport.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq::Samples::test {
namespace {

using engine::InputTestDevice;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

engine::InputActionDefinition Keys(const char* name, std::vector<std::string> bindings, const char* type = "Button") {
    engine::InputActionDefinition d;
    d.name = name;
    d.type = type;
    d.bindings = std::move(bindings);
    return d;
}

/// A rig with no headset worn: body, camera rig, tracking space, head camera and two grabbing hands, the input
/// bridge and an emulator on a small action set.
class VREmulatorTest : public Voq::test::GrabRigFixture {
protected:
    // The scope lasts until the closing brace, so it spans both the creation of the objects and
    // the assignment of the emulator's fields.
    VREmulatorTest() {
        VREmulator::SetDesktopActive(true);
        engine::ConstructionScope scope;
        player = engine::GameObject::Create("Player");
        player->GetTransform()->SetPosition(Vector3(0, 1, 0));
        auto* body = player->AddComponent<engine::CharacterController>();
        // A height of 1.5 centred 0.25 below the player's origin reaches from 1 below it to 0.5
        // above, so with the player at y = 1 the capsule stands on y = 0.
        body->SetCenter(Vector3(0, -0.25f, 0));
        body->SetHeight(1.5f);
        controller = player->AddComponent<VoqPlayerController>();
        teleport = player->AddComponent<PlayerTeleport>();
        auto* rig = engine::GameObject::Create("CameraRig", player->GetTransform())->GetTransform();
        space = engine::GameObject::Create("TrackingSpace", rig)->GetTransform();
        head = engine::GameObject::Create("CenterEyeAnchor", space)->GetTransform();
        head->GetGameObject()->AddComponent<engine::Camera>();
        controller->CameraRig = rig;
        controller->TrackingSpace = space;
        controller->CenterEyeAnchor = head;
        left = MakeHand(ControllerHand::Left, Vector3(-1, 1, 0));
        right = MakeHand(ControllerHand::Right, Vector3(1, 1, 0));
        left->GetTransform()->SetParent(space, true);
        right->GetTransform()->SetParent(space, true);
        Bridge();
        set = std::make_shared<engine::InputActionSet>();
        set->actions = {Keys("Up", {"<Keyboard>/r"}), Keys("Grip", {"<Keyboard>/e"}, "Value"),
                        Keys("Trigger", {"<Mouse>/leftButton"}, "Value"), Keys("A", {"<Keyboard>/1"}),
                        Keys("Switch", {"<Keyboard>/tab"}), Keys("Point", {"<Mouse>/position"}, "Value"),
                        Keys("Depth", {"<Mouse>/scroll"}, "Value"), Keys("Look", {"<Mouse>/rightButton"})};
        emulator = player->AddComponent<VREmulator>();
        emulator->EditorOnly = false;
        emulator->EmulatorActionSet = set;
        // Each name has to match an entry of the set above. No left-hand action is named, which
        // the first test needs when it expects LeftGrip to stay at 0.
        emulator->PlayerUpAction = "Up";
        emulator->RightGripAction = "Grip";
        emulator->RightTriggerAction = "Trigger";
        emulator->RightPrimaryButtonAction = "A";
        emulator->SwitchHandAction = "Switch";
        emulator->ControllerPositionAction = "Point";
        emulator->ControllerDepthAction = "Depth";
        emulator->LockCameraAction = "Look";
    }
    // The flag is static and outlives the fixture, so it is cleared here for tests that run later
    // in the same process.
    ~VREmulatorTest() override { VREmulator::SetDesktopActive(false); }

    engine::GameObject* player = nullptr;
    VoqPlayerController* controller = nullptr;
    PlayerTeleport* teleport = nullptr;
    engine::Transform* space = nullptr;
    engine::Transform* head = nullptr;
    Grabber* left = nullptr;
    Grabber* right = nullptr;
    std::shared_ptr<engine::InputActionSet> set;
    VREmulator* emulator = nullptr;
};

TEST_F(VREmulatorTest, KeysAndMouseFillTheInputTableAndTheControllersParkInFrontOfTheCamera) {
    Frames(2);
    EXPECT_EQ(left->GetTransform()->LocalPosition(), emulator->LeftControllerPosition);
    EXPECT_EQ(right->GetTransform()->LocalPosition(), emulator->RightControllerPosition);
    EXPECT_TRUE(teleport->ForceStraightArrow);

    InputTestDevice::PressKey(KeyCode::E);
    InputTestDevice::PressMouse(0);
    InputTestDevice::PressKey(KeyCode::Alpha1);
    // A single frame, because RightGripDown is true just for the frame of the press and a second
    // one here would miss it.
    Frames();
    EXPECT_FLOAT_EQ(Bridge()->RightGrip, 1.0f);
    EXPECT_TRUE(Bridge()->RightGripDown) << "the press rises through the threshold in this frame";
    EXPECT_FLOAT_EQ(Bridge()->RightTrigger, 1.0f);
    EXPECT_TRUE(Bridge()->AButton);
    EXPECT_FLOAT_EQ(Bridge()->LeftGrip, 0.0f) << "an unset action leaves its entry alone";
    Frames();
    EXPECT_FALSE(Bridge()->RightGripDown) << "held, not pressed again";
    InputTestDevice::ReleaseMouse(0);
    Frames();
    EXPECT_TRUE(Bridge()->RightTriggerUp);
    InputTestDevice::ReleaseKey(KeyCode::E);
    InputTestDevice::ReleaseKey(KeyCode::Alpha1);

    // The up key raises the camera by one unit a second, within the limits.
    const float before = controller->ElevateCameraHeight;
    InputTestDevice::PressKey(KeyCode::R);
    Frames(30);
    InputTestDevice::ReleaseKey(KeyCode::R);
    // Thirty frames at one unit a second make 0.5 when a frame lasts 1/60 s. The tolerance of 0.02
    // allows for one frame more or less, about 0.017.
    EXPECT_NEAR(controller->ElevateCameraHeight, before + 0.5f, 0.02f);
}

TEST_F(VREmulatorTest, TheMouseMovesThePickedControllerInTheViewPlaneAndTheWheelInDepth) {
    Frames(2);
    const Vector2 centre(engine::Graphics::ScreenWidth() / 2.0f, engine::Graphics::ScreenHeight() / 2.0f);
    InputTestDevice::MoveMouse(centre);
    Frames();
    // One pixel of movement after a frame at the centre gives a fresh change of position, yet
    // stays close enough to straight ahead for the 0.01 tolerance below.
    InputTestDevice::MoveMouse(centre + Vector2(0, 1));
    Frames(2);
    // Straight ahead of the camera, half a metre off, in the tracking space.
    const Vector3 ahead = space->InverseTransformPoint(head->Position() + head->Forward() * 0.5f);
    EXPECT_LT(Vector3::Distance(right->GetTransform()->LocalPosition(), ahead), 0.01f);

    InputTestDevice::Scroll(Vector2(0, 4));
    Frames(2);
    // Four wheel units add 0.2 to the depth of 0.5, which is 0.05 metres a unit.
    const Vector3 further = space->InverseTransformPoint(head->Position() + head->Forward() * 0.7f);
    EXPECT_LT(Vector3::Distance(right->GetTransform()->LocalPosition(), further), 0.01f);

    // Tab hands the mouse to the left controller; the right one stays where it was put.
    const Vector3 rightAt = right->GetTransform()->LocalPosition();
    InputTestDevice::PressKey(KeyCode::Tab);
    Frames();
    InputTestDevice::ReleaseKey(KeyCode::Tab);
    EXPECT_TRUE(emulator->MouseMovesLeft());
    InputTestDevice::MoveMouse(centre + Vector2(0, 2));
    Frames(2);
    EXPECT_EQ(right->GetTransform()->LocalPosition(), rightAt);
    // The depth of 0.7 passes to the left controller with the switch: it gets there without a
    // scroll of its own.
    EXPECT_LT(Vector3::Distance(left->GetTransform()->LocalPosition(), further), 0.01f);

    // While the look button is held the mouse turns the rig instead.
    const Vector3 leftAt = left->GetTransform()->LocalPosition();
    // The button gets a frame before the move, so that the 100 pixels fall wholly within the hold.
    // They turn the player by 10 degrees, 0.1 a pixel, and y stays at 2 to keep the move
    // horizontal. The hands hang below the player, so the turn leaves their local positions
    // unchanged.
    InputTestDevice::PressMouse(1);
    Frames();
    InputTestDevice::MoveMouse(centre + Vector2(100, 2));
    Frames();
    InputTestDevice::ReleaseMouse(1);
    EXPECT_EQ(left->GetTransform()->LocalPosition(), leftAt);
    EXPECT_NEAR(player->GetTransform()->EulerAngles().y, 10.0f, 0.1f);
}

TEST_F(VREmulatorTest, AWornHeadsetOrAnEditorOnlyEmulatorLeavesTheRigAlone) {
    emulator->EditorOnly = true;
    Frames(2);
    EXPECT_NE(right->GetTransform()->LocalPosition(), emulator->RightControllerPosition);
    // Switched off again so that the worn headset is the one reason left for the grip to stay at
    // 0.
    emulator->EditorOnly = false;
    ConnectRig();  // a headset is worn now
    Frames(2);
    EXPECT_TRUE(emulator->HMDIsActive());
    InputTestDevice::PressKey(KeyCode::E);
    Frames();
    InputTestDevice::ReleaseKey(KeyCode::E);
    EXPECT_FLOAT_EQ(Bridge()->RightGrip, 0.0f);
}

}  // namespace
}  // namespace Voq::Samples::test
