/*
 * Tests the parts of input recording and the filming device against a simulated rig. The fixture
 * registers the framework's components before each test body, and Step advances the engine so that
 * bridges, actions and devices update. The tests cover the bridge's update switch, the per-device
 * answers of config and actions, and smoothed against direct movement.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "dev_tools/debug/VideoFootageTrackedDevice.h"
#include "dev_tools/debug/XrInputRecordActions.h"
#include "dev_tools/debug/XrRecorderInputBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"
#include "testing/SimulatedRig.h"
#include "vr_framework/VrFrameworkComponents.h"

namespace DevTools {
namespace {

using Voq::TrackableDevice;

class XrRecordingTest : public engine::test::EngineFixture {
protected:
    XrRecordingTest() { Voq::RegisterVrFrameworkComponents(); }
    engine::test::SimulatedXrRig xr;
};

TEST_F(XrRecordingTest, BridgeKeepsWrittenValuesWhileUpdatesAreOffAndStillReports) {
    auto* bridge = engine::GameObject::Create("Bridge")->AddComponent<XrRecorderInputBridge>();
    // The test relies on this bridge being the shared one, so it stops here if another is.
    ASSERT_EQ(XrRecorderInputBridge::BridgeInstance(), bridge);
    int updates = 0;
    bridge->OnUpdated.Subscribe([&] { ++updates; });
    xr.Connect();
    Step(2);
    // Later counts are only compared with this one, so the test does not depend on how many
    // updates a step makes.
    const int live = updates;
    EXPECT_GT(live, 0);
    bridge->SetAllowUpdateInput(false);
    // Values the idle rig would not give: had a live update run during the next steps, they would
    // be overwritten.
    bridge->RightTrigger = 0.75f;
    bridge->LeftGripDown = true;
    Step(2);
    EXPECT_EQ(bridge->RightTrigger, 0.75f);
    EXPECT_TRUE(bridge->LeftGripDown);
    EXPECT_GT(updates, live);
    bridge->SetAllowUpdateInput(true);
    Step();
    EXPECT_EQ(bridge->RightTrigger, 0.0f);  // live input again
}

TEST_F(XrRecordingTest, ConfigAndActionsAnswerPerDeviceAndRefuseOtherValues) {
    XrInputRecorderConfig config;
    EXPECT_NEAR(config.ReplayTimeStep(), 1.0f / 90.0f, 1e-9f);
    config.TrackLeftHand = false;
    EXPECT_TRUE(config.IsTrackDevice(TrackableDevice::HMD));
    EXPECT_FALSE(config.IsTrackDevice(TrackableDevice::LeftController));
    // 7 matches no named device, so the switch falls through to the throw.
    EXPECT_THROW(config.IsTrackDevice(static_cast<TrackableDevice>(7)), std::out_of_range);

    XrInputRecordActions& actions = config.RecordInputActions();
    float right = 0.4f;
    actions.RightTriggerAction = std::make_shared<engine::InputAction>("rt", engine::InputActionType::Value);
    // The binding reads the local by reference, so it must outlive the action's last update.
    actions.RightTriggerAction->AddCustomBinding([&] { return engine::Vector2(right, 0); });
    actions.Enable();
    EXPECT_TRUE(actions.RightTriggerAction->Enabled());
    // The action is stepped once after enabling so that it has picked up 0.4 before the read.
    Step();
    EXPECT_EQ(actions.GetTriggerValue(TrackableDevice::HMD), -1.0f);
    EXPECT_NEAR(actions.GetTriggerValue(TrackableDevice::RightController), 0.4f, 1e-6f);
    EXPECT_EQ(actions.GetGripValue(TrackableDevice::LeftController), 0.0f);  // no action set
    EXPECT_THROW(actions.GetThumbNearValue(static_cast<TrackableDevice>(-1)), std::out_of_range);
    actions.Disable();
    EXPECT_FALSE(actions.RightTriggerAction->Enabled());
}

TEST_F(XrRecordingTest, FootageDeviceEasesTowardsThePoseOrJumpsWithoutSmoothing) {
    xr.Connect();
    xr.SetHead(engine::Vector3(0, 1.5f, 0));
    auto* smooth = engine::GameObject::Create("Camera")->AddComponent<VideoFootageTrackedDevice>();
    auto* direct = engine::GameObject::Create("Direct")->AddComponent<VideoFootageTrackedDevice>();
    direct->SetSmoothMove(false);
    // One step of 1/90 s makes t = 0.3 / 90, about 0.0033, so an update lifts the smoothed device
    // from 0 by about 0.005 of the 1.5 m.
    Step(1, 1.0f / 90.0f);
    // Per update it covers frame time x speed of the rest of the way (about 0.33 % at 90 frames per second).
    const float y = smooth->GetTransform()->LocalPosition().y;
    EXPECT_GT(y, 0.0f);
    // The limit of 0.03 is about six such updates, which leaves room for more than one per step
    // yet rules out a jump to the full height.
    EXPECT_LT(y, 1.5f * 0.02f);
    EXPECT_NEAR(smooth->LerpTime(), 0.3f / 90.0f, 1e-6f);
    EXPECT_EQ(direct->GetTransform()->LocalPosition(), engine::Vector3(0, 1.5f, 0));
    // Without smoothing the stored pose equals the raw one, as does the transform.
    EXPECT_EQ(direct->currentLocalPosition, engine::Vector3(0, 1.5f, 0));
}

}  // namespace
}  // namespace DevTools
