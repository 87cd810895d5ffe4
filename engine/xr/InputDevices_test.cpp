/*
 * Exercises the tracked-device API from end to end: simulated devices are connected and driven on
 * one side, then read back through handles, queries and settings on the other. ConnectRig returns
 * head, left and right, so indices 0, 1 and 2 mean those devices throughout. XR state belongs to
 * the engine, so the fixture's new engine gives each test its own devices and listeners.
 */
#include "engine/xr/InputDevices.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/xr/SimulatedXRDevice.h"
#include "engine/xr/XRSettings.h"

namespace engine {
namespace {

using C = InputDeviceCharacteristics;

class XRTest : public ::testing::Test {
protected:
    // The XR calls need a running engine and throw without one, so the fixture keeps one alive for
    // the whole test body.
    Engine engine{std::make_unique<ManualClock>()};
};

TEST_F(XRTest, RigDevicesFoundByCharacteristics) {
    std::vector<std::string> connected;
    // Subscribed before the rig connects, because the notices fire inside Connect. The record is
    // already listed by then, so Name() works within the listener.
    InputDevices::OnDeviceConnected().Subscribe([&](InputDevice d) { connected.push_back(d.Name()); });
    auto rig = SimulatedXRDevice::ConnectRig();
    EXPECT_EQ(connected.size(), 3u);
    EXPECT_EQ(XRSettings::LoadedDeviceName(), "MockHMD");

    auto right = InputDevices::GetDevicesWithCharacteristics(C::Right | C::Controller);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0], rig[2].Device());
    EXPECT_EQ(right[0].Manufacturer(), "Simulated XR");
    EXPECT_EQ(InputDevices::GetDeviceAtCharacteristics(C::HeadMounted), rig[0].Device());
    EXPECT_EQ(InputDevices::GetDevicesWithCharacteristics(C::Controller).size(), 2u);
    // A device must carry all wanted bits, not just one of them. Each controller has a single
    // side, so asking for both finds nothing.
    EXPECT_EQ(InputDevices::GetDevicesWithCharacteristics(C::Left | C::Right).size(), 0u);
    EXPECT_EQ(InputDevices::GetDevices().size(), 3u);
}

TEST_F(XRTest, FeaturesReadByUsageAndType) {
    auto rig = SimulatedXRDevice::ConnectRig();
    rig[1].Set(CommonUsages::trigger.name, 0.75f);
    rig[1].Set(CommonUsages::primary2DAxis.name, Vector2(0.5f, -1.0f));
    rig[1].Set(CommonUsages::gripButton.name, true);
    rig[0].Set(CommonUsages::devicePosition.name, Vector3(0, 1.6f, 0));
    const InputDevice left = rig[1].Device();
    float trigger = 0;
    Vector2 axis;
    bool grip = false;
    EXPECT_TRUE(left.TryGetFeatureValue(CommonUsages::trigger, trigger));
    EXPECT_FLOAT_EQ(trigger, 0.75f);
    EXPECT_TRUE(left.TryGetFeatureValue(CommonUsages::primary2DAxis, axis));
    EXPECT_FLOAT_EQ(axis.y, -1.0f);
    EXPECT_TRUE(left.TryGetFeatureValue(CommonUsages::gripButton, grip));
    EXPECT_TRUE(grip);
    Vector3 head;
    EXPECT_TRUE(rig[0].Device().TryGetFeatureValue(CommonUsages::devicePosition, head));
    EXPECT_FLOAT_EQ(head.y, 1.6f);

    // The value 9 is a marker: only gripButton was set, not the float usage grip, so the read must
    // fail and leave the marker in place.
    float missing = 9.0f;
    EXPECT_FALSE(left.TryGetFeatureValue(CommonUsages::grip, missing));
    EXPECT_FLOAT_EQ(missing, 9.0f);
    // A usage stored with another type does not read.
    bool wrongType = false;
    rig[1].Set("Trigger2", 1.0f);
    EXPECT_FALSE(left.TryGetFeatureValue(InputFeatureUsage<bool>{"Trigger2"}, wrongType));
}

TEST_F(XRTest, DisconnectNoticeAndHandleGoesInvalid) {
    auto rig = SimulatedXRDevice::ConnectRig();
    std::vector<InputDevice> gone;
    InputDevices::OnDeviceDisconnected().Subscribe([&](InputDevice d) { gone.push_back(d); });
    const InputDevice left = rig[1].Device();
    rig[1].Disconnect();
    // The second call finds no such device and fires nothing, which is why the list of notices
    // still has one entry.
    rig[1].Disconnect();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0], left);
    EXPECT_FALSE(left.IsValid());
    EXPECT_EQ(left.Name(), "");
    float v = 0;
    EXPECT_FALSE(left.TryGetFeatureValue(CommonUsages::trigger, v));
    EXPECT_FALSE(left.SendHapticImpulse(0, 0.5f, 0.1f));
    EXPECT_EQ(InputDevices::GetDevicesWithCharacteristics(C::Left).size(), 0u);
    SimulatedXRDevice::Reset();
    // One notice came from the manual disconnect and two from Reset, which removes the remaining
    // headset and right controller.
    EXPECT_EQ(gone.size(), 3u);
    EXPECT_FALSE(XRSettings::Enabled());
}

TEST_F(XRTest, HapticsAreClampedAndRecorded) {
    auto rig = SimulatedXRDevice::ConnectRig();
    EXPECT_TRUE(rig[2].Device().SendHapticImpulse(0, 3.0f, 0.2f));
    // Bad numbers are cleaned rather than refused: the call succeeds, and NaN amplitude and
    // negative duration are both recorded as 0.
    EXPECT_TRUE(rig[2].Device().SendHapticImpulse(1, std::nanf(""), -1.0f));
    auto impulses = rig[2].HapticImpulses();
    ASSERT_EQ(impulses.size(), 2u);
    EXPECT_FLOAT_EQ(impulses[0].amplitude, 1.0f);
    EXPECT_FLOAT_EQ(impulses[0].duration, 0.2f);
    EXPECT_FLOAT_EQ(impulses[1].amplitude, 0.0f);
    EXPECT_FLOAT_EQ(impulses[1].duration, 0.0f);
    rig[0].SetHapticsSupported(false);
    EXPECT_FALSE(rig[0].Device().SendHapticImpulse(0, 0.5f));
}

TEST_F(XRTest, TrackingOriginAndRefreshRate) {
    SimulatedXRDevice::ConnectRig();
    int updates = 0;
    XRSettings::OnTrackingOriginUpdated().Subscribe([&] { ++updates; });
    EXPECT_TRUE(XRSettings::TrySetTrackingOriginMode(TrackingOriginModeFlags::Floor));
    EXPECT_EQ(XRSettings::TrackingOriginMode(), TrackingOriginModeFlags::Floor);
    EXPECT_FALSE(XRSettings::TrySetTrackingOriginMode(TrackingOriginModeFlags::Unbounded));
    // The value 3 is Device and Floor combined. Both are supported, yet a combination is refused,
    // as is Unbounded above. Neither refusal fires a notice, so updates stays at 1.
    EXPECT_FALSE(XRSettings::TrySetTrackingOriginMode(static_cast<TrackingOriginModeFlags>(3)));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(EnumNames<TrackingOriginModeFlags>::Name(XRSettings::TrackingOriginMode()), "Floor");
    EXPECT_FLOAT_EQ(XRSettings::RefreshRate(), 90.0f);
    EXPECT_TRUE(XRSettings::TryRequestRefreshRate(72.0f));
    // The rig offers 72 and 90 Hz only, so 120 is refused and the rate accepted just before stays.
    EXPECT_FALSE(XRSettings::TryRequestRefreshRate(120.0f));
    EXPECT_FLOAT_EQ(XRSettings::RefreshRate(), 72.0f);
}

TEST(XRHandles, OutlivingTheEngineReadAsInvalid) {
    InputDevice kept;
    {
        Engine engine{std::make_unique<ManualClock>()};
        // The handle is copied out of a temporary vector; it needs only the id, not the simulated
        // device object.
        kept = SimulatedXRDevice::ConnectRig()[0].Device();
        EXPECT_TRUE(kept.IsValid());
    }
    // The engine ended with the inner scope. IsValid must answer false here instead of letting the
    // missing engine raise an exception.
    EXPECT_FALSE(kept.IsValid());
}

}  // namespace
}  // namespace engine
