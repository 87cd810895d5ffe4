/*
 * These tests run snap zones frame by frame with a simulated right hand. Items and zones write to
 * one shared log, so a test can compare the order of calls across both, while the zone's and
 * item's state is read directly. They cover dropping against carrying, swapping, pulling an item
 * back, scaling, destruction of the held item and the glide home.
 */
#include "vr_framework/grab/SnapZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/ReturnToSnapZone.h"

namespace Voq::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;

// Logs the item's side of a snap; a null log records nothing, which the fixture relies on during
// teardown.
class SnapEvents : public GrabbableEvents {
public:
    std::vector<std::string>* log = nullptr;
    void OnSnapZoneEnter() override {
        if (log) log->push_back(Name() + ":enter");
    }
    void OnSnapZoneExit() override {
        if (log) log->push_back(Name() + ":exit");
    }
};

// Logs the hooks a subclass receives. OnSnap and Swapped have empty bodies in SnapZone, so
// overriding them leaves its behaviour unchanged.
class RecordingZone : public SnapZone {
public:
    std::vector<std::string>* log = nullptr;
    void Swapped(Grabbable* oldItem, Grabbable* newItem) override {
        if (log) log->push_back("swapped:" + oldItem->Name() + ">" + newItem->Name());
    }
    void OnSnap(Grabbable* item) override {
        if (log) log->push_back("onSnap:" + item->Name());
    }
};

class SnapZoneTest : public GrabRigFixture {
protected:
    // The log goes before the engine's teardown, which may still release items.
    ~SnapZoneTest() override {
        for (SnapEvents* e : engine::Object::FindObjectsOfType<SnapEvents>(true)) e->log = nullptr;
        for (RecordingZone* z : engine::Object::FindObjectsOfType<RecordingZone>(true)) z->log = nullptr;
    }
    Grabbable* Item(const char* name, Vector3 at) {
        Grabbable* g = MakeItem(name, at);
        // Without gravity an item stays where the test puts it, so positions can be compared.
        g->GetRigidbody()->SetUseGravity(false);
        g->GetGameObject()->AddComponent<SnapEvents>()->log = &log;
        return g;
    }
    RecordingZone* Zone(Vector3 at) {
        auto* o = engine::GameObject::Create("Zone");
        o->GetTransform()->SetPosition(at);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.2f);
        // The collider has to be a trigger, so that items can enter it and be listed as nearby.
        sphere->SetIsTrigger(true);
        o->AddComponent<GrabbablesInTriggerImpl>();
        auto* zone = o->AddComponent<RecordingZone>();
        zone->log = &log;
        zone->OnSnapEvent.AddListener([zone](Grabbable* g) {
            // The log is read when the event fires, not when the listener is added, because
            // teardown sets it to null.
            if (zone->log) zone->log->push_back("event:" + g->Name());
        });
        return zone;
    }
    // Carries item into the zone with the right hand and opens the hand there.
    void DropInto(Grabbable* item, Vector3 at) {
        // The hand must first reach the item and have frames to notice it before the grip closes.
        SetPose(R, item->GetTransform()->Position());
        Frames(2);
        SetGrip(R, 1.0f);
        Frames(2);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(item->BeingHeld);
        SetPose(R, at);
        Frames(8);
        SetGrip(R, 0.0f);
        Frames(2);
    }
    std::vector<std::string> log;
};

TEST_F(SnapZoneTest, AReleasedItemSnapsButOneCarriedThroughDoesNot) {
    ConnectRig();
    RecordingZone* zone = Zone(Vector3(0, 1, 0));
    Grabbable* cup = Item("Cup", Vector3(0.6f, 1, 0));
    Grabber* hand = MakeHand(R, Vector3(0.6f, 1, 0), 0.05f);
    SetPose(R, cup->GetTransform()->Position());
    Frames(2);
    SetGrip(R, 1.0f);
    Frames(2);
    ASSERT_TRUE(hand->HoldingItem());
    // The steps of DropInto are written out here because the zone has to be checked between
    // arriving and letting go.
    SetPose(R, Vector3(0, 1, 0));
    Frames(20);
    EXPECT_EQ(zone->HeldItem.Get(), nullptr);  // carried, not released
    SetGrip(R, 0.0f);
    Frames(2);
    ASSERT_EQ(zone->HeldItem.Get(), cup);
    // The listener runs first, then the subclass hook, then the item's own components.
    EXPECT_EQ(log, (std::vector<std::string>{"event:Cup", "onSnap:Cup", "Cup:enter"}));
    EXPECT_FALSE(cup->Enabled());
    EXPECT_FALSE(cup->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(cup->GetRigidbody()->IsKinematic());
    // No offset was set on the item, so it sits exactly at the zone's origin.
    EXPECT_EQ(cup->GetTransform()->LocalPosition(), Vector3::Zero());
}

TEST_F(SnapZoneTest, ASecondItemSwapsTheFirstOut) {
    ConnectRig();
    RecordingZone* zone = Zone(Vector3(0, 1, 0));
    Grabbable* cup = Item("Cup", Vector3(0, 1, 0));
    Grabbable* mug = Item("Mug", Vector3(0.6f, 1, 0));
    MakeHand(R, Vector3(0.6f, 1, 0), 0.05f);
    zone->GrabGrabbable(cup);
    Frames();
    // Drops the entries of the cup's own snap, leaving just those of the swap.
    log.clear();
    // The mug is let go 0.02 from the centre, well inside the 0.2 radius.
    DropInto(mug, Vector3(0.02f, 1, 0));
    EXPECT_EQ(zone->HeldItem.Get(), mug);
    // The old item leaves before the new one is announced, and Swapped comes last, when the zone
    // already holds the mug.
    EXPECT_EQ(log, (std::vector<std::string>{"Cup:exit", "event:Mug", "onSnap:Mug", "Mug:enter", "swapped:Cup>Mug"}));
    EXPECT_TRUE(cup->Enabled());
    EXPECT_TRUE(cup->GetComponent<engine::Collider>()->Enabled());
    EXPECT_EQ(cup->GetTransform()->Parent(), nullptr);
    EXPECT_FALSE(cup->GetRigidbody()->IsKinematic());
}

TEST_F(SnapZoneTest, AZoneThatMayNotDropPullsItsItemBackWhenTheHandLetsGo) {
    ConnectRig();
    RecordingZone* zone = Zone(Vector3(0, 1, 0));
    zone->CanDropItem = false;
    Grabbable* cup = Item("Cup", Vector3(0, 1, 0));
    // The hand is 2 units from the zone, far outside its 0.2 radius, so only the remembered item
    // can explain the return at the end.
    Grabber* hand = MakeHand(R, Vector3(2, 1, 0), 0.05f);
    Frames(10);  // past the first 0.1 s, in which every item counts as just released
    zone->GrabGrabbable(cup);
    // The grip is closed beforehand, so the hand keeps the cup once GrabEquipped passes it over.
    SetGrip(R, 1.0f);
    Frames(2);
    zone->GrabEquipped(hand);
    EXPECT_EQ(hand->HeldGrabbable.Get(), cup);
    // While the hand holds the cup, the zone must not take it back.
    Frames(5);
    EXPECT_EQ(zone->HeldItem.Get(), nullptr);
    SetGrip(R, 0.0f);
    Frames(2);
    EXPECT_FALSE(hand->HoldingItem());
    EXPECT_EQ(zone->HeldItem.Get(), cup);
}

TEST_F(SnapZoneTest, ScalesTowardTheItemsOwnScaleAndRestoresIt) {
    RecordingZone* zone = Zone(Vector3(0, 1, 0));
    zone->changeScale = true;
    Grabbable* cup = Item("Cup", Vector3(0, 1, 0));
    // The item's factor of 0.5 takes precedence over the zone's ScaleItem of 1.
    cup->GetGameObject()->AddComponent<SnapZoneScale>()->Scale = 0.5f;
    // The zone's OnStarted resets its target scale to ScaleItem, so it should run before the snap
    // sets the item's.
    Frames();
    zone->GrabGrabbable(cup);
    Frames(30);
    // The scale approaches 0.5 in steps, hence the tolerance; release resets it in one go and is
    // compared exactly.
    EXPECT_NEAR(cup->GetTransform()->LocalScale().x, 0.5f, 1e-3f);
    zone->ReleaseAll();
    EXPECT_EQ(cup->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(SnapZoneTest, ADestroyedItemLeavesTheZoneEmptyAndAnEmptyGrabbableZoneIsNoCandidate) {
    ConnectRig();
    SnapZone* zone = MakeZone(Vector3(0, 1, 0), 0.15f, true);
    Grabbable* cup = Item("Cup", Vector3(0, 1, 0));
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    zone->GrabGrabbable(cup);
    Frames(2);
    Grabbable* zoneGrab = zone->GetComponent<Grabbable>();
    // The cup's Grabbable is off while it is held, so the hand is offered the zone's own Grabbable
    // instead.
    EXPECT_EQ(hand->GrabsInTrigger()->ClosestGrabbable.Get(), zoneGrab);
    // No release call is made; the zone has to notice the loss by itself in its next frame.
    engine::Object::Destroy(cup->GetGameObject());
    Frames(2);
    EXPECT_FALSE(zone->HeldItem);
    EXPECT_EQ(hand->GrabsInTrigger()->ClosestGrabbable.Get(), nullptr);
}

TEST_F(SnapZoneTest, AnItemLeftElsewhereFliesBackToItsZone) {
    RecordingZone* zone = Zone(Vector3(0, 1, 0));
    Grabbable* cup = Item("Cup", Vector3(1, 1, 0));
    auto* back = cup->GetGameObject()->AddComponent<ReturnToSnapZone>();
    back->ReturnTo = zone;
    Frames(5);  // waits ReturnDelay first
    // Exact equality holds because nothing moves the cup until the delay of 0.1 s has passed.
    EXPECT_EQ(cup->GetTransform()->Position().x, 1.0f);
    Frames(5);
    EXPECT_LT(cup->GetTransform()->Position().x, 1.0f);
    // At 15 units a second the single unit takes under 0.1 s, so 60 frames leave ample room.
    Frames(60);
    EXPECT_EQ(zone->HeldItem.Get(), cup);
}

}  // namespace
}  // namespace Voq::test
