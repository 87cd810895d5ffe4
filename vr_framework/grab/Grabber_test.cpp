#include "vr_framework/grab/Grabber.h"

#include <gtest/gtest.h>

#include "engine/events/Event.h"
#include "vr_framework/grab/GrabAction.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/SnapZone.h"

namespace Voq::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;

class GrabberTest : public GrabRigFixture {};

// The whole road of an item: it sits in a snap zone, a scripted controller takes it out by grabbing the zone,
// carries it, throws it, and it lands on the floor.
TEST_F(GrabberTest, PicksAnItemOffASnapZoneCarriesThrowsAndItLands) {
    ConnectRig();
    MakeFloor();
    SnapZone* zone = MakeZone(Vector3(0, 1, 0), 0.15f, true);
    Grabbable* item = MakeItem("Cup", Vector3(3, 1, 0));
    zone->StartingItem = item;

    Grabber* hand = MakeHand(R, Vector3(0.6f, 1, 0));
    Frames(3);
    ASSERT_EQ(zone->HeldItem.Get(), item);
    EXPECT_FALSE(item->Enabled());
    EXPECT_EQ(item->GetTransform()->Parent(), zone->GetTransform());

    // Reach into the zone and squeeze.
    SetPose(R, Vector3(0.05f, 1, 0));
    Frames(3);
    SetGrip(R, 1.0f);
    Frames(2);
    ASSERT_EQ(hand->HeldGrabbable.Get(), item);
    EXPECT_TRUE(item->BeingHeld);
    EXPECT_EQ(zone->HeldItem.Get(), nullptr);
    EXPECT_TRUE(item->Enabled());

    // Carry it 40 cm up and to the side at walking pace; it keeps up with the hand.
    for (int i = 0; i < 40; ++i) {
        SetPose(R, Vector3(0.05f + 0.01f * static_cast<float>(i), 1.0f + 0.005f * static_cast<float>(i), 0));
        Frames();
    }
    Frames(5);
    EXPECT_LT(Vector3::Distance(item->GetTransform()->Position(), hand->GetTransform()->Position()), 0.06f);

    // Throw: the controller reports 3 m/s along +x, then the grip opens.
    SetVelocity(R, Vector3(3, 0, 0));
    Frames(4);
    SetGrip(R, 0.0f);
    Frames();
    EXPECT_FALSE(item->BeingHeld);
    EXPECT_EQ(hand->HeldGrabbable.Get(), nullptr);
    EXPECT_NEAR(item->GetRigidbody()->Velocity().x, 3.0f, 0.3f);

    Frames(120);
    const Vector3 landed = item->GetTransform()->Position();
    EXPECT_GT(landed.x, 1.0f);
    EXPECT_NEAR(landed.y, 0.05f, 0.03f);
    EXPECT_LT(item->GetRigidbody()->Velocity().Magnitude(), 0.5f);
}

// The phone's case: no XR device, so every input reads zero and a hand resting on an item never grabs it.
TEST_F(GrabberTest, WithoutAHeadsetNothingGrabs) {
    Grabbable* item = MakeItem("Cup", Vector3(0, 1, 0));
    item->GetRigidbody()->SetUseGravity(false);
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Frames(10);
    InputBridge* bridge = InputBridge::ExistingInstance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->RightGrip, 0.0f);
    EXPECT_FALSE(bridge->HMDActive);
    EXPECT_EQ(hand->GrabsInTrigger()->ClosestGrabbable.Get(), item);
    EXPECT_FALSE(hand->HoldingItem());
    EXPECT_FALSE(item->BeingHeld);
}

}  // namespace
}  // namespace Voq::test
