/*
 * Drives the input bridge with simulated XR devices and checks what its table holds after a frame.
 * A test sets raw values on a device, calls Step() so that the bridge reads them, then looks at
 * the table or the binding queries. Edges compare a frame with the one before, so checking one
 * takes a step for the old value and another for the new. Tests that need both controllers call
 * Rig(); the others connect their own devices or none.
 */
#include "vr_framework/input/InputBridge.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/xr/SimulatedXRDevice.h"
#include "testing/EngineFixture.h"
#include "testing/SimulatedRig.h"

namespace Voq {
namespace {

using engine::SimulatedXRDevice;
using engine::Vector2;

// left and right stay null until Rig() has run, so a test that skips Rig() must not use them.
class InputBridgeTest : public engine::test::EngineFixture {
protected:
    void Rig() {
        xr.Connect();
        left = &xr.Left();
        right = &xr.Right();
        InputBridge::Instance();
    }
    InputBridge& Bridge() { return *InputBridge::Instance(); }
    engine::test::SimulatedXrRig xr;
    const SimulatedXRDevice* left = nullptr;
    const SimulatedXRDevice* right = nullptr;
};

// A press needs the new value at or above downThreshold and the old one below it; a release needs
// the old one strictly above. With 0.2, going from 0.1 to 0.2 presses, while 0.2 to 0.1 releases
// nothing.
TEST_F(InputBridgeTest, AnalogEdgesUseTheThresholdAsThePartsGiveThem) {
    Rig();
    struct Case {
        float from, to;
        bool gripDown, triggerDown, triggerUp;
    };
    const Case cases[] = {
            {0.1f, 0.2f, true, true, false},     // 0.2 reaches the threshold
            {0.2f, 0.25f, false, false, false},  // already at it
            {0.2f, 0.1f, false, false, false},   // no release edge from exactly the threshold
            {0.3f, 0.19f, false, false, true},
    };
    for (const Case& c : cases) {
        // Each case first plays its own starting value for a frame, so the last value of the
        // previous case cannot decide the edge.
        right->Set("Grip", c.from);
        right->Set("Trigger", c.from);
        Step();
        right->Set("Grip", c.to);
        right->Set("Trigger", c.to);
        Step();
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_EQ(Bridge().RightGripDown, c.gripDown);
        EXPECT_EQ(Bridge().RightTriggerDown, c.triggerDown);
        EXPECT_EQ(Bridge().RightTriggerUp, c.triggerUp);
    }
    left->Set("Trigger", 0.2f);
    Step();
    EXPECT_FALSE(Bridge().GetControllerBindingValue(ControllerBinding::LeftTrigger));  // strictly above
    left->Set("Trigger", 0.21f);
    left->Set("PrimaryButton", true);
    // The left primary button is Button1 (X) and the right secondary one is Button2 (B), so
    // Button1 on the right stays false.
    right->Set("SecondaryButton", true);
    Step();
    EXPECT_TRUE(Bridge().GetControllerBindingValue(ControllerBinding::LeftTrigger));
    EXPECT_TRUE(Bridge().GetGrabbedControllerBinding(GrabbedControllerBinding::Button1, ControllerHand::Left));
    EXPECT_TRUE(Bridge().GetGrabbedControllerBinding(GrabbedControllerBinding::Button1Down, ControllerHand::Left));
    EXPECT_FALSE(Bridge().GetGrabbedControllerBinding(GrabbedControllerBinding::Button1, ControllerHand::Right));
    EXPECT_TRUE(Bridge().GetGrabbedControllerBinding(GrabbedControllerBinding::Button2, ControllerHand::Right));
    EXPECT_FALSE(Bridge().GetGrabbedControllerBinding(GrabbedControllerBinding::Button1, ControllerHand::None));
    EXPECT_FALSE(Bridge().GetControllerBindingValue(ControllerBinding::None));
}

TEST_F(InputBridgeTest, RoundsHalvesToEvenAndAppliesDeadZonesOnlyInTheXrReader) {
    // Both inputs are exact in binary and so are true halves: 62.5 thousandths goes down to the
    // even 62, 187.5 up to the even 188.
    EXPECT_FLOAT_EQ(InputBridge::correctValue(0.0625f), 0.062f);
    EXPECT_FLOAT_EQ(InputBridge::correctValue(0.1875f), 0.188f);
    Rig();
    left->Set("Primary2DAxis", Vector2(0.0005f, 0.5f));
    Step();
    EXPECT_EQ(Bridge().LeftThumbstickAxis, Vector2(0.0f, 0.5f));
    Bridge().InputSource = XRInputSource::ActionInput;
    Step(2);
    // 0.0005 is below the 0.001 dead zone, yet it comes through because this reader applies none.
    EXPECT_FLOAT_EQ(Bridge().LeftThumbstickAxis.x, 0.0005f);
    EXPECT_FLOAT_EQ(Bridge().LeftThumbstickAxis.y, 0.5f);
}

TEST_F(InputBridgeTest, AKnucklesControllerSwapsTheStickAndTouchpad) {
    SimulatedXRDevice::Connect("Headset", "Valve", engine::InputDeviceCharacteristics::HeadMounted);
    auto hand = engine::InputDeviceCharacteristics::Controller | engine::InputDeviceCharacteristics::HeldInHand;
    auto knuckles =
            SimulatedXRDevice::Connect("Knuckles Right", "Valve", hand | engine::InputDeviceCharacteristics::Right);
    knuckles.Set("Primary2DAxis", Vector2(0.1f, 0.2f));
    knuckles.Set("Secondary2DAxis", Vector2(0.7f, 0.8f));
    // The stick's click moves with its axis, so the secondary click must show up as
    // RightThumbstick.
    knuckles.Set("Secondary2DAxisClick", true);
    InputBridge::Instance();
    Step();
    EXPECT_EQ(Bridge().ConnectedControllerType, ControllerType::Knuckles);
    EXPECT_EQ(Bridge().RightThumbstickAxis, Vector2(0.7f, 0.8f));
    EXPECT_EQ(Bridge().RightTouchPadAxis, Vector2(0.1f, 0.2f));
    EXPECT_TRUE(Bridge().RightThumbstick);
}

TEST_F(InputBridgeTest, ASecondBridgeDestroysItselfAndHapticsReachOneHand) {
    Rig();
    InputBridge* first = InputBridge::Instance();
    // A Ref reads as null once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<InputBridge> second = engine::GameObject::Create("Another")->AddComponent<InputBridge>();
    Step();
    EXPECT_FALSE(second);  // destroyed itself
    EXPECT_EQ(InputBridge::Instance(), first);

    first->VibrateController(0.3f, 0.4f, 0.1f, ControllerHand::Right);
    ASSERT_EQ(right->HapticImpulses().size(), 1u);
    EXPECT_FLOAT_EQ(right->HapticImpulses()[0].amplitude, 0.4f);
    EXPECT_TRUE(left->HapticImpulses().empty());
}

TEST_F(InputBridgeTest, WithoutDevicesEverythingReadsZeroAndNothingIsLogged) {
    int found = 0;
    const auto id = InputBridge::OnControllerFound().Subscribe([&] { ++found; });
    Step(3);
    const InputBridge& b = Bridge();
    EXPECT_FALSE(b.HMDActive);
    EXPECT_EQ(b.RightGrip + b.LeftGrip + b.RightTrigger + b.LeftTrigger, 0.0f);
    EXPECT_EQ(b.GetControllerLocalPosition(ControllerHand::Right), engine::Vector3::Zero());
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(Logs().Entries().empty());
    // The event is static and the handler refers to the local found, so it must be removed before
    // the test returns.
    InputBridge::OnControllerFound().Unsubscribe(id);
}

}  // namespace
}  // namespace Voq
