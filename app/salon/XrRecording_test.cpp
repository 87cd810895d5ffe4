/*
 * Checks a recording's text form and its playback. MakeStep supplies steps with awkward fractions;
 * the first test sends two of them through ToText and Parse and compares floats bit by bit, the
 * second feeds Parse broken texts and looks for the telling part of each message. The last one
 * applies a step to a simulated rig and reads the values back through the devices' feature
 * queries.
 */
#include "app/salon/XrRecording.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/xr/InputFeatureUsage.h"
#include "testing/EngineFixture.h"
#include "testing/SimulatedRig.h"

namespace salon::app {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Thirds and sevenths have no exact binary form, so lost digits would show up in the comparison.
// With k = 1 the controllers are at a height of 1.2 + 1/7, about 1.343, with the trigger at 1;
// with k = 0 the trigger is 0. The left controller is copied before primary is set, so only the
// right one has that button down.
XrRecording::Step MakeStep(float k) {
    XrRecording::Step step;
    step.headPosition = Vector3(0.1f * k, 1.6f, 1.0f / 3.0f);
    step.headRotation = Quaternion::Euler(10.0f * k, 33.3f, 0);
    XrRecording::Controller c;
    c.position = Vector3(-0.2f, 1.2f + k / 7.0f, 0.4f);
    c.rotation = Quaternion::Euler(0, 0, 5.0f * k);
    c.grip = 0.123456789f;
    c.trigger = k > 0 ? 1.0f : 0.0f;
    c.thumbNear = true;
    c.secondary = true;
    c.stick = Vector2(0.5f, -1.0f / 3.0f);
    step.left = c;
    c.primary = true;
    step.right = c;
    return step;
}

// Stricter than ==, which takes 0 and -0 as equal.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(XrRecording, TextReadsBackToTheSameBitsAndDevicesNotTrackedAreLeftOut) {
    DevTools::XrInputRecorderConfig config;
    config.TrackLeftHand = false;
    XrRecording recording(config);
    recording.Add(MakeStep(0));
    recording.Add(MakeStep(1));
    std::string error;
    auto back = XrRecording::Parse(recording.ToText(), error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->Steps().size(), 2u);
    EXPECT_FALSE(back->Config().TrackLeftHand);
    EXPECT_TRUE(back->Config().TrackRightHand);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& a = recording.Steps()[i];
        const auto& b = back->Steps()[i];
        EXPECT_FALSE(b.left) << "the left hand was not tracked";
        ASSERT_TRUE(b.right && b.headPosition);
        EXPECT_TRUE(SameBits(a.headPosition->z, b.headPosition->z));
        EXPECT_TRUE(SameBits(a.headRotation.x, b.headRotation.x));
        EXPECT_TRUE(SameBits(a.right->position.y, b.right->position.y));
        EXPECT_TRUE(SameBits(a.right->grip, b.right->grip));
        EXPECT_TRUE(SameBits(a.right->stick.y, b.right->stick.y));
        EXPECT_EQ(a.right->primary, b.right->primary);
        EXPECT_EQ(a.right->thumbNear, b.right->thumbNear);
    }
    // Covers the fields not compared above, as well as the step and tracked devices in the header.
    EXPECT_EQ(back->ToText(), recording.ToText()) << "written again, byte for byte";
}

TEST(XrRecording, MalformedTextSaysWhichLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // In order: no first line at all, a wrong header, a header without a step, a head pose cut off
    // after three of its seven numbers, and a word too many after three absent devices.
    for (const Case& c : {Case{"", "recording line 1"}, Case{"hello\n", "recording line 1"},
                          Case{"salon-xr-recording 1\n", "the step"},
                          Case{"salon-xr-recording 1 0.033 head left right\n0 1 2\n", "recording line 2"},
                          Case{"salon-xr-recording 1 0.033 head\n- - - extra\n", "recording line 2"}}) {
        std::string error;
        EXPECT_FALSE(XrRecording::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A suite name of its own is needed, because googletest does not allow TEST and TEST_F in the same
// suite.
class XrRecordingDevices : public engine::test::EngineFixture {};

TEST_F(XrRecordingDevices, AStepGoesIntoTheSimulatedHeadsetAndControllers) {
    engine::test::SimulatedXrRig rig;
    rig.Connect();
    XrRecording recording;
    recording.Add(MakeStep(1));
    // The order must be headset, left, right, as Apply goes by position in the list. Primary is
    // down on the right only, so reading it there would expose swapped controllers.
    recording.Apply(0, {rig.Headset(), rig.Left(), rig.Right()});
    Vector3 head;
    ASSERT_TRUE(rig.Headset().Device().TryGetFeatureValue(engine::CommonUsages::devicePosition, head));
    EXPECT_EQ(head, *recording.Steps()[0].headPosition);
    float trigger = 0;
    bool primary = false;
    Vector2 stick;
    ASSERT_TRUE(rig.Right().Device().TryGetFeatureValue(engine::CommonUsages::trigger, trigger));
    ASSERT_TRUE(rig.Right().Device().TryGetFeatureValue(engine::CommonUsages::primaryButton, primary));
    ASSERT_TRUE(rig.Left().Device().TryGetFeatureValue(engine::CommonUsages::primary2DAxis, stick));
    EXPECT_EQ(trigger, 1.0f);
    EXPECT_TRUE(primary);
    EXPECT_EQ(stick, recording.Steps()[0].left->stick);
}

}  // namespace
}  // namespace salon::app
