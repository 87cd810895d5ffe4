/*
 * Exercises the small helpers around grabbing in a simulated rig: grab actions, haptics, the ring
 * and the debug text. Each test builds its objects, steps simulated time by a known amount and
 * then reads the result, so the frame counts are chosen against the helpers' time limits.
 */
#include "vr_framework/grab/GrabAction.h"

#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/GrabbableHaptics.h"
#include "vr_framework/grab/RingHelper.h"
#include "vr_framework/grab/VRUtils.h"

namespace Voq::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;

class GrabHelpersTest : public GrabRigFixture {};

TEST_F(GrabHelpersTest, AGrabActionFiresOncePerIntervalAndIsNeverHeld) {
    ConnectRig();
    GrabAction* action;
    Grabbable* button;
    {
        engine::ConstructionScope scope;
        button = MakeItem("Button", Vector3(0, 1, 0), GrabPhysics::None);
        // Kinematic, so the button does not fall away while the frames are stepped.
        button->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        action = button->GetGameObject()->AddComponent<GrabAction>();
    }
    int fired = 0;
    action->OnGrabEvent.AddListener([&](Grabber*) { ++fired; });
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Frames(12);  // past the first interval
    hand->GrabGrabbable(button);
    // No frame runs between the two calls, so the elapsed time is 0 and the second grab is
    // refused.
    hand->GrabGrabbable(button);  // again within 0.2 s
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(hand->HoldingItem());
    EXPECT_FALSE(button->BeingHeld);
    // 15 frames of 1/60 s are 0.25 s, longer than the 0.2 s interval.
    Frames(15);
    hand->GrabGrabbable(button);
    EXPECT_EQ(fired, 2);
}

TEST_F(GrabHelpersTest, HapticsPulseOnPickupAndOnContactWhileHeld) {
    ConnectRig();
    GrabbableHaptics* haptics;
    Grabbable* item;
    {
        engine::ConstructionScope scope;
        item = MakeItem("Tool", Vector3(0, 1, 0));
        // Without gravity the item stays inside the hand's trigger sphere until the grip closes.
        item->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        haptics = item->GetGameObject()->AddComponent<GrabbableHaptics>();
        haptics->VibrateAmplitude = 0.7f;
    }
    MakeHand(R, Vector3(0, 1, 0));
    Frames(2);  // becomes the closest candidate: one pulse
    SetGrip(R, 1.0f);
    Frames(2);  // grabbed: another
    const auto& right = Controller(R);
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run on a
    // shorter one.
    ASSERT_EQ(right.HapticImpulses().size(), 2u);
    EXPECT_FLOAT_EQ(right.HapticImpulses()[1].amplitude, 0.7f);
    // The hook is called directly, so the pulse depends on the item being held and not on a
    // simulated contact.
    haptics->OnCollisionEnter(engine::Collision{});
    ASSERT_EQ(right.HapticImpulses().size(), 3u);
    EXPECT_FLOAT_EQ(right.HapticImpulses()[2].amplitude, 0.1f);  // contacts use 0.1 whatever the settings
    EXPECT_FLOAT_EQ(right.HapticImpulses()[2].duration, 0.1f);
}

TEST_F(GrabHelpersTest, ARingOutOfRangeFadesOutInAFifthOfASecondThenHidesItsCanvas) {
    auto* cam = engine::GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    Grabbable* item = MakeItem("Item", Vector3(0, 0, 5));
    item->GetRigidbody()->SetIsKinematic(true);
    auto* ringObject = engine::GameObject::Create("Ring", item->GetTransform());
    auto* canvas = ringObject->AddComponent<engine::Canvas>();
    ringObject->AddComponent<engine::Text>();
    auto* ring = ringObject->AddComponent<RingHelper>();
    Frames(1);
    // Four steps of 0.05 s make the 0.2 s that a full fade takes.
    Step(4, 0.05f);
    EXPECT_NEAR(ring->Opacity(), 0.0f, 1e-4f);
    EXPECT_FALSE(canvas->Enabled());
}

TEST_F(GrabHelpersTest, ARepeatedDebugMessageShowsOneCountedLine) {
    auto* holder = engine::GameObject::Create("Holder");
    VRUtils* utils = VRUtils::Instance();
    utils->DebugTextHolder = holder->GetTransform();
    for (int i = 0; i < 3; ++i) utils->Log("hello");
    // Three equal messages must share one child line, which carries the count.
    ASSERT_EQ(holder->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(holder->GetTransform()->GetChild(0)->GetComponent<engine::Text>()->GetText(), "(3) hello");
    // A null clip plays nothing and gives back null.
    EXPECT_EQ(utils->PlaySpatialClipAt(nullptr, Vector3(), 1.0f), nullptr);
}

}  // namespace
}  // namespace Voq::test
