/*
 * Checks the components that follow tracked devices or react to controllers, using simulated XR
 * devices and stepped frames. The first test parents followers to an offset tracking space and
 * compares local and world poses before a device connects, while it is tracked and after it is
 * lost. The table tests rebuild the object and reset the simulated devices for each model name, so
 * no case sees the controller of the one before. The last test drives an input action from a local
 * variable that is raised and lowered between frames.
 */
#include "vr_framework/input/TrackedDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "engine/xr/SimulatedXRDevice.h"
#include "testing/EngineFixture.h"
#include "testing/SimulatedRig.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/input/ControllerModelSelector.h"
#include "vr_framework/input/ControllerOffsetHelper.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/input/ToggleActiveOnInputAction.h"
#include "vr_framework/input/XRTrackedPoseDriver.h"

namespace Voq::test {
namespace {

using engine::InputDeviceCharacteristics;
using engine::Quaternion;
using engine::SimulatedXRDevice;
using engine::Vector3;

class TrackedDeviceTest : public engine::test::EngineFixture {
protected:
    // The components are registered before a test body runs, since each test adds them to objects
    // straight away.
    TrackedDeviceTest() { RegisterVrFrameworkComponents(); }
    // Connects a simulated controller with the given model name. The side is combined with the
    // Controller and HeldInHand flags, the same set the pose driver asks for when it looks up a
    // hand.
    static SimulatedXRDevice Controller(const std::string& name, InputDeviceCharacteristics side) {
        return SimulatedXRDevice::Connect(
                name, "Test", InputDeviceCharacteristics::Controller | InputDeviceCharacteristics::HeldInHand | side);
    }
    /// A tracked object under a tracking space that sits at (10, 0, 0).
    template <class T>
    T* Follower(auto device) {
        auto* space = engine::GameObject::Create("TrackingSpace");
        space->GetTransform()->SetPosition(Vector3(10, 0, 0));
        auto* o = engine::GameObject::Create("Follower");
        o->GetTransform()->SetParent(space->GetTransform(), false);
        // A start position that none of the simulated poses uses, so an untouched follower can be
        // told from one that was moved.
        o->GetTransform()->SetLocalPosition(Vector3(0, 0, 5));
        auto* t = o->template AddComponent<T>();
        // Set before a frame is stepped, so the first lookup already asks for this device.
        t->Device = device;
        return t;
    }
    engine::test::SimulatedXrRig xr;
};

TEST_F(TrackedDeviceTest, FollowersTakeTheDevicePoseInTheirParentAndStayPutWithoutIt) {
    auto* head = Follower<TrackedDevice>(TrackableDevice::HMD);
    auto* left = Follower<TrackedDevice>(TrackableDevice::LeftController);
    auto* right = Follower<XRTrackedPoseDriver>(TrackableXRDevice::RightController);
    // Runs with no device connected: no hand is reported and the followers keep their starting
    // place.
    Step();
    EXPECT_EQ(head->TryGetHand(), ControllerHand::None);
    EXPECT_EQ(left->TryGetHand(), ControllerHand::None);  // never found
    EXPECT_EQ(left->GetTransform()->LocalPosition(), Vector3(0, 0, 5));

    xr.Connect();
    xr.SetHead(Vector3(0, 1.6f, 0));
    xr.SetControllerPose(true, Vector3(-0.2f, 1.1f, 0.3f), Quaternion::Euler(0, 90, 0));
    xr.SetControllerPose(false, Vector3(0.2f, 1.1f, 0.3f));
    Step();
    EXPECT_EQ(head->TryGetHand(), ControllerHand::None);
    EXPECT_EQ(left->TryGetHand(), ControllerHand::Left);
    // The pose is local to the tracking space at x = 10, so a head at (0, 1.6, 0) ends up at (10,
    // 1.6, 0) in the world.
    EXPECT_EQ(head->GetTransform()->Position(), Vector3(10, 1.6f, 0));
    EXPECT_EQ(left->currentLocalPosition, Vector3(-0.2f, 1.1f, 0.3f));
    EXPECT_NEAR(left->GetTransform()->EulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(right->GetTransform()->LocalPosition(), Vector3(0.2f, 1.1f, 0.3f));

    // Losing the device clears the hand, but the last pose stays: the follower does not jump back
    // to (0, 0, 5).
    xr.Left().Disconnect();
    Step();
    EXPECT_EQ(left->TryGetHand(), ControllerHand::None);
    EXPECT_EQ(left->GetTransform()->LocalPosition(), Vector3(-0.2f, 1.1f, 0.3f));
}

TEST_F(TrackedDeviceTest, OffsetsFollowTheFirstRowThatPrefixesTheModelName) {
    struct Case {
        std::string model;
        ControllerHand hand;
        Vector3 position, euler;
    };
    // Each row gives the model name, the hand set on the helper and the expected offset. Two names
    // share the start "Oculus Touch Controller" but expect different results, so the match has to
    // look further than that. The last row has hand None and expects no offset although a
    // controller connects.
    const std::vector<Case> cases = {
            {"Oculus Touch Controller OpenXR", ControllerHand::Right, {-0.002f, -0.02f, 0.04f}, {60, 0, 0}},
            {"OpenVR Controller(Oculus Quest 2) - Left",
             ControllerHand::Left,
             {0.0075f, -0.005f, -0.0525f},
             {40, 0, 0}},
            {"Oculus Touch Controller (Rift S)", ControllerHand::Right, {0, 0, 0}, {0, 0, 0}},
            {"Pico Neo Controller OpenXR", ControllerHand::Left, {0.002f, -0.02f, 0.04f}, {60, 0, 0}},
            {"Some Wand", ControllerHand::Right, {0, 0, 0}, {0, 0, 0}},
            {"Index Controller OpenXR", ControllerHand::None, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Drops the controller of the previous case; otherwise the new helper would find it during
        // the steps that must leave the object at zero.
        SimulatedXRDevice::Reset();
        auto* o = engine::GameObject::Create("Hand");
        auto* helper = o->AddComponent<ControllerOffsetHelper>();
        helper->ControllerHand = c.hand;
        Step(3);  // no controller yet: it keeps asking
        EXPECT_EQ(o->GetTransform()->LocalPosition(), Vector3::Zero());
        // Anything but Left connects on the right, which includes the row whose helper has hand
        // None.
        Controller(c.model, c.hand == ControllerHand::Left ? InputDeviceCharacteristics::Left
                                                           : InputDeviceCharacteristics::Right);
        Step(3);
        const Vector3 p = o->GetTransform()->LocalPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-6);
        EXPECT_NEAR(p.y, c.position.y, 1e-6);
        EXPECT_NEAR(p.z, c.position.z, 1e-6);
        // Compares the angle between the two rotations, because different Euler triples can
        // describe the same rotation.
        EXPECT_NEAR(Quaternion::Angle(o->GetTransform()->LocalRotation(), Quaternion::Euler(c.euler)), 0.0f, 1e-2);
        // The table holds five rows whichever model was connected, including one that matches
        // nothing.
        EXPECT_EQ(helper->ControllerOffsets.size(), 5u);
        engine::Object::DestroyImmediate(o);
    }
}

TEST_F(TrackedDeviceTest, TheModelSelectorShowsTheChildOfTheControllerFamily) {
    struct Case {
        std::string model;
        int shown;  // -1: unchanged
    };
    for (const Case& c : {Case{"Meta Quest 2 Touch", 0}, Case{"Oculus Quest Touch", 1}, Case{"Oculus Rift CV1", 2},
                          Case{"Vive Wand", -1}}) {
        SCOPED_TRACE(c.model);
        SimulatedXRDevice::Reset();
        auto* o = engine::GameObject::Create("Models");
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < 3; ++i) {
            children.push_back(engine::GameObject::Create("Model"));
            children.back()->GetTransform()->SetParent(o->GetTransform());
            // Only child 0 starts active, so an unknown model, marked -1, is expected to leave
            // child 0 showing.
            children.back()->SetActive(i == 0);
        }
        o->AddComponent<ControllerModelSelector>();
        InputBridge::Instance();
        Controller(c.model, InputDeviceCharacteristics::Right);
        Step(2);
        // Checks all three children, so showing the right model without hiding the others would
        // fail.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(children[i]->ActiveSelf(), i == (c.shown < 0 ? 0 : c.shown)) << i;
        engine::Object::DestroyImmediate(o);
    }
}

TEST_F(TrackedDeviceTest, AnInputActionTogglesItsObjectEachTimeItPerforms) {
    engine::Vector2 value;
    auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<ToggleActiveOnInputAction>();
    toggle->InputAction = std::make_shared<engine::InputAction>("Menu");
    toggle->InputAction->AddCustomBinding([&value] { return value; });
    // The action was assigned after the component was added. Switching the component off and on
    // gives it an enable with the action in place.
    toggle->SetEnabled(false);
    toggle->SetEnabled(true);
    Step();  // no object yet: nothing to toggle
    auto* menu = engine::GameObject::Create("Menu");
    toggle->ToggleObject = menu;
    // The menu starts active, so the first press hides it and the second shows it. The value
    // returns to zero after each press, so the next one counts as a new press rather than a held
    // one.
    for (bool expected : {false, true}) {
        value = engine::Vector2(1, 0);
        Step();
        value = engine::Vector2(0, 0);
        Step();
        EXPECT_EQ(menu->ActiveSelf(), expected);
    }
    // A disabled component must ignore the action: the press below leaves the menu active, as the
    // second toggle left it.
    toggle->SetEnabled(false);
    value = engine::Vector2(1, 0);
    Step();
    EXPECT_TRUE(menu->ActiveSelf());
}

}  // namespace
}  // namespace Voq::test
