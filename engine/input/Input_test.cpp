/*
 * Injects device input, steps the engine so that the frame start applies it, and checks what
 * readers and actions see frame by frame. The order of injecting, stepping and reading matters,
 * because edges such as a key going down last a single frame. The cases run from raw keys,
 * touches, mouse and text up to actions, composite bindings and simulated controllers, and end
 * with an action that outlives its engine.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputTestDevice.h"
#include "engine/xr/SimulatedXRDevice.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Queueing an event throws without a current engine, so the engine is a fixture member. Each
    // test gets a new fixture and so starts with fresh input state.
    Engine engine{std::make_unique<ManualClock>()};
    void Frame() { engine.Step(1.0f / 60.0f); }
};

TEST_F(InputTest, KeyDownHeldUpEachLastTheirFrame) {
    InputTestDevice::PressKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // No event is queued for this step: the frame start clears the down edge, while the held state
    // stays until a release arrives.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    InputTestDevice::ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));  // out of table reads as not held
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    InputTestDevice::SetScreenDpi(326.0f);
    InputTestDevice::TouchDown(3, {10, 10});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputTestDevice::TouchMove(3, {15, 12});
    // Moves within one frame add up: from (10, 10) to (15, 12) is (5, 2), then to (20, 20) adds
    // (5, 8), so the delta is (10, 10).
    InputTestDevice::TouchMove(3, {20, 20});
    InputTestDevice::TouchDown(4, {100, 100});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 10.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, 10.0f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    InputTestDevice::TouchUp(3);
    InputTestDevice::TouchCancel(4);
    // Finger 4 began in the previous frame, but the frame start turns both touches Stationary
    // before it applies the queue, so neither lift is held back.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    // Ended and canceled touches stay readable for one frame and are removed at the start of the
    // next.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range gives a default touch
    EXPECT_FLOAT_EQ(Input::ScreenDpi(), 326.0f);
}

TEST_F(InputTest, TapShorterThanAFrameBeginsThenEndsInTheNextFrame) {
    // Down and up (and a second tap of the same finger) all queued before one frame start.
    InputTestDevice::TouchDown(1, {10, 10});
    // This move updates the position, but the touch keeps its Began phase, so the frame reports a
    // start at x = 12.
    InputTestDevice::TouchMove(1, {12, 10});
    // The finger is still in Began when this lift is applied, so the lift is deferred, and the
    // second down and up of finger 1 are deferred behind it.
    InputTestDevice::TouchUp(1);
    InputTestDevice::TouchDown(1, {50, 50});
    InputTestDevice::TouchUp(1);
    InputTestDevice::TouchDown(2, {90, 90});  // another finger is not held back
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 12.0f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    InputTestDevice::TouchUp(2);  // queued after the deferred events, so it is applied after them
    // The deferred lift ends the first tap. The second down then finds finger 1 already Ended and
    // is deferred again together with its own lift, while finger 2 ends normally.
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frame();  // the second tap: its down waited behind the first one's lift
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 50.0f);
    // The second tap's lift was deferred once more, because its down was applied only in the frame
    // before. Two taps queued together thus take four frames to play out.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MouseAndTextInput) {
    std::string seen;
    // The callback captures seen by reference, so seen is declared first and is still alive when
    // sub is destroyed.
    auto sub = Input::OnTextInput().SubscribeScoped([&](const std::string& t) { seen += t; });
    InputTestDevice::MoveMouse({5, 6});
    InputTestDevice::PressMouse(1);
    InputTestDevice::Scroll({0, 2});
    InputTestDevice::TypeText("hé");
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 6.0f);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 2.0f);
    EXPECT_EQ(Input::InputString(), "hé");
    EXPECT_EQ(seen, "hé");
    // Scroll and typed text belong to one frame, so a step without events resets both.
    Frame();
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 0.0f);
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(InputTest, ButtonActionStartsPerformsAndCancelsOnInjectedKey) {
    InputAction jump("Jump");
    jump.AddBinding("<Keyboard>/space").AddBinding("<Mouse>/leftButton");
    std::vector<std::string> calls;
    jump.OnStarted.Subscribe([&](InputAction&) { calls.push_back("started"); });
    jump.OnPerformed.Subscribe([&](InputAction&) { calls.push_back("performed"); });
    jump.OnCanceled.Subscribe([&](InputAction&) { calls.push_back("canceled"); });

    InputTestDevice::PressKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(calls.empty()) << "a disabled action does nothing";

    jump.Enable();
    // The key went down before the action was enabled and its down edge has passed, so the action
    // has to start from the held state. The second step checks that holding does not perform it
    // again.
    Frame();  // still held: performs once
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "performed"}));
    EXPECT_TRUE(jump.ReadValue<bool>());
    InputTestDevice::ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_EQ(calls.back(), "canceled");
    EXPECT_EQ(jump.Phase(), InputActionPhase::Waiting);

    InputTestDevice::PressMouse(0);
    Frame();
    // The key gave started, performed and canceled; the mouse button adds started and performed,
    // which makes five.
    EXPECT_EQ(calls.size(), 5u);
    jump.Disable();
    // Disabling an action in mid-press cancels it immediately, with no frame step in between.
    EXPECT_EQ(calls.back(), "canceled");
    EXPECT_EQ(jump.Phase(), InputActionPhase::Disabled);
}

TEST_F(InputTest, CompositeValueActionReadsVector) {
    InputAction move("Move", InputActionType::Value);
    move.AddCompositeBinding2D("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d");
    move.AddBinding("<Gamepad>/nothing");  // unknown: warns and reads zero
    int performed = 0;
    move.OnPerformed.Subscribe([&](InputAction&) { ++performed; });
    move.Enable();
    InputTestDevice::PressKey(KeyCode::W);
    InputTestDevice::PressKey(KeyCode::D);
    Frame();
    const Vector2 v = move.ReadValue<Vector2>();
    // Up and right together would be (1, 1) with length 1.414; the composite scales it to length
    // 1, so each axis reads 1 / 1.414 = 0.7071.
    EXPECT_NEAR(v.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(v.y, 0.7071f, 1e-3f);
    InputTestDevice::ReleaseKey(KeyCode::W);
    Frame();
    EXPECT_FLOAT_EQ(move.ReadValue<Vector2>().x, 1.0f);
    // One performance came from the diagonal and one from the change to plain right when W was
    // released.
    EXPECT_EQ(performed, 2);
}

TEST_F(InputTest, XRControllerBindingsReadTheSimulatedHands) {
    auto rig = SimulatedXRDevice::ConnectRig();
    InputAction grab("Grab");
    grab.AddBinding("<XRController>{RightHand}/gripPressed");
    InputAction stick("Stick", InputActionType::Value);
    stick.AddBinding("<XRController>{LeftHand}/thumbstick");
    InputAction squeeze("Squeeze", InputActionType::Value);
    squeeze.AddBinding("<XRController>{LeftHand}/trigger");
    grab.Enable();
    stick.Enable();
    squeeze.Enable();
    // In the rig, index 2 answers the RightHand bindings and index 1 the LeftHand ones.
    rig[2].Set("GripButton", true);
    rig[1].Set("Primary2DAxis", Vector2(0, -1));
    rig[1].Set("Trigger", 0.3f);
    // The left grip is explicitly off, so only the right hand can trigger grab.
    rig[1].Set("GripButton", false);
    Frame();
    EXPECT_TRUE(grab.Triggered());
    EXPECT_FLOAT_EQ(stick.ReadValue<Vector2>().y, -1.0f);
    EXPECT_FLOAT_EQ(squeeze.ReadValue<float>(), 0.3f);
    // The grip is never released here; losing the device alone has to end the press.
    rig[2].Disconnect();
    Frame();
    EXPECT_EQ(grab.Phase(), InputActionPhase::Waiting) << "a lost controller cancels its actions";
}

// The engine is destroyed while the action is still enabled. The input system's destructor clears
// the back pointer of each registered action, and afterwards the action must report itself as not
// enabled.
TEST(InputActionLifetime, OutlivingItsEngineIsSafe) {
    InputAction a("A");
    {
        Engine engine{std::make_unique<ManualClock>()};
        a.AddBinding("<Keyboard>/a");
        a.Enable();
    }
    EXPECT_FALSE(a.Enabled());
}

}  // namespace
}  // namespace engine
