/*
 * Runs slots, snap zones, grabbables and the manager together in a small scene built by the
 * fixture. Stands initialise on the first frame, so tests that use them call Frames() before
 * reading their props, whereas a customer slot is ready as soon as its builder returns. Each test
 * then shows, snaps or grabs props and reads the outcome from id masks, active flags, parents and
 * the items held by zones or hands.
 */
#include "customer_work/props/PropsManager.h"

#include <gtest/gtest.h>

#include "customer_work/props/CharacterPropSlot.h"
#include "customer_work/props/Prop.h"
#include "customer_work/props/PropComponents.h"
#include "customer_work/props/PropGroupValues.h"
#include "customer_work/props/PropGrabStateChecker.h"
#include "customer_work/props/PropSlot.h"
#include "customer_work/props/PropSnapZone.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game {
namespace {

using engine::Vector3;

// Builds the scene objects the tests share. The manager is created in the constructor, ahead of
// any slot, because slots end up in its list when they initialise.
class PropsTest : public Voq::test::GrabRigFixture {
protected:
    PropsTest() {
        RegisterCustomerWorkPropComponents();
        manager = engine::GameObject::Create("PropsManager")->AddComponent<PropsManager>();
    }
    Prop* MakeProp(const char* name, PropID id, engine::Transform* parent) {
        // The id and the parent are set while the scope is open, so the prop is complete by the
        // time the scope closes.
        engine::ConstructionScope scope;
        Voq::Grabbable* g = MakeItem(name, Vector3::Zero());
        // Without gravity a prop stays where it was put while frames run.
        g->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        engine::GameObject* o = g->GetGameObject();
        o->AddComponent<Voq::GrabbableSceneEvents>();
        o->AddComponent<PropGrabStateChecker>();
        auto* prop = o->AddComponent<Prop>();
        prop->propID = id;
        // The local pose is kept, so a prop made at the origin lands on its parent's position.
        if (parent) o->GetTransform()->SetParent(parent, false);
        return prop;
    }
    engine::GameObject* SlotObject(const char* name, Vector3 at) {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<Voq::GrabbablesInTriggerImpl>();
        o->AddComponent<PropSnapZone>();
        o->AddComponent<Voq::GrabbableSceneEvents>();
        return o;
    }
    // A stand holding one prop per id; it initialises when it starts (the first frame).
    PropSlot* Stand(const char* name, Vector3 at, std::initializer_list<PropID> ids, bool exclusive = true) {
        engine::ConstructionScope scope;
        engine::GameObject* o = SlotObject(name, at);
        int k = 0;
        // The props become children before the slot component is added, and the counter gives them
        // the names Glasses1, Glasses2 and so on, which the renaming test relies on.
        for (PropID id : ids) MakeProp(("Glasses" + std::to_string(++k)).c_str(), id, o->GetTransform());
        auto* slot = o->AddComponent<PropSlot>();
        slot->showPropsExclusively = exclusive;
        return slot;
    }
    // Makes a slot that is usable at once: type, group and props parent are set before InitSlot is
    // called by hand, so no frame has to pass. The copies live under a separate child object,
    // which lets a test tell a hidden copy (under that child) from a snapped one (under the zone).
    CharacterPropSlot* CustomerSlot(std::initializer_list<PropID> ids, int group = PropGroupValues::SittingCharacter,
                                    CharacterPropSlotType type = CharacterPropSlotType::Glasses) {
        engine::GameObject* o = SlotObject("GlassesSlot", Vector3(0, 1.5f, 0));
        auto* parent = engine::GameObject::Create("Props");
        parent->GetTransform()->SetParent(o->GetTransform(), false);
        int k = 0;
        for (PropID id : ids) MakeProp(("Copy" + std::to_string(++k)).c_str(), id, parent->GetTransform());
        auto* slot = o->AddComponent<CharacterPropSlot>();
        slot->propParent = parent->GetTransform();
        slot->type = type;
        slot->SetPropGroup(group);
        slot->InitSlot("Customer");
        return slot;
    }
    PropsManager* manager = nullptr;
};

TEST_F(PropsTest, ZoneMasksAndLookupsFollowTheMatchingRules) {
    // An id fits when the mask has all of its bits. Glasses_3 and Earring_1 bring a bit the mask
    // lacks, the combined id equals the mask, and None has no bit that could be missing.
    const PropID mask = PropID::Glasses_1 | PropID::Glasses_2;
    struct Case {
        PropID id;
        bool fits;
    } cases[] = {{PropID::Glasses_2, true},
                 {PropID::Glasses_3, false},
                 {PropID::Earring_1, false},
                 {PropID::None, true},
                 {PropID::Glasses_1 | PropID::Glasses_2, true}};
    for (const Case& c : cases) EXPECT_EQ(PropSnapZone::Fits(c.id, mask), c.fits) << static_cast<int>(c.id);

    CharacterPropSlot* slot = CustomerSlot({PropID::Earring_1, PropID::Glasses_4, PropID::Glasses_2});
    // A lookup by a group mask takes the first prop in slot order that belongs to it: the earring
    // is passed over, and Glasses_4 wins because it was added before Glasses_2.
    EXPECT_EQ(slot->LookupPropByID(PropID::AllGlasses)->GetPropID(), PropID::Glasses_4);
    // None finds no prop here, although the zone's Fits lets it pass.
    EXPECT_EQ(slot->LookupPropByID(PropID::None), nullptr);
    // The slot's mask is the union of the ids of its props.
    EXPECT_EQ(slot->AllowedPropIDs(), PropID::Earring_1 | PropID::Glasses_4 | PropID::Glasses_2);
    auto* zone = slot->SnapZone();
    EXPECT_TRUE(zone->CanGrab(slot->LookupPropByID(PropID::Glasses_2)->Grabbable()));
    // Narrowing the zone's mask makes it refuse the earring, even though the earring is one of the
    // slot's own props.
    zone->SetAllowedPropIDs(PropID::Glasses_4);
    EXPECT_FALSE(zone->CanGrab(slot->LookupPropByID(PropID::Earring_1)->Grabbable()));
}

TEST_F(PropsTest, StandsInitialiseOnceRenameAndSnapAndCustomerCopiesStartHidden) {
    PropSlot* stand = Stand("Stand1", Vector3(1, 1, 0), {PropID::Glasses_1, PropID::Glasses_2});
    Frames();
    ASSERT_TRUE(stand->Initialized());
    ASSERT_EQ(stand->Props().size(), 2u);
    // The prefix is not the object's name: the stand is called Stand1, yet its props begin with
    // Stand.
    EXPECT_EQ(stand->Props()[0]->GetGameObject()->Name(), "Stand-Glasses1");
    EXPECT_TRUE(stand->Props()[0]->IsReady());
    // One zone holds one item: the last shown stays snapped.
    EXPECT_EQ(stand->ActiveProps(), PropID::Glasses_2);
    ASSERT_EQ(manager->AllPropSlots().size(), 1u);
    // A second Init must change nothing; if it ran again, the name would gain another prefix.
    stand->Init(stand->GetTransform(), "Again");
    EXPECT_EQ(stand->Props()[0]->GetGameObject()->Name(), "Stand-Glasses1");

    CharacterPropSlot* slot = CustomerSlot({PropID::Glasses_1});
    Prop* copy = slot->Props()[0].Get();
    EXPECT_EQ(copy->GetGameObject()->Name(), "Customer-Copy1");
    EXPECT_FALSE(copy->GetGameObject()->ActiveSelf());
    EXPECT_EQ(slot->ActiveProps(), PropID::None);
    // Lifted out of the zone at Init: hiding puts it back under the props parent, not the zone.
    EXPECT_EQ(copy->GetTransform()->Parent(), slot->PropParent());
}

TEST_F(PropsTest, ExclusiveViewHidesTheStandCopyAndBringsTheOthersBack) {
    PropSlot* standA = Stand("StandA", Vector3(1, 1, 0), {PropID::Glasses_1});
    PropSlot* standB = Stand("StandB", Vector3(2, 1, 0), {PropID::Glasses_2});
    Frames();
    CharacterPropSlot* slot = CustomerSlot({PropID::Glasses_1, PropID::Glasses_2});
    // The expected result follows ShowExclusiveProps: standB's mask matches Glasses_2, so it hides
    // its copy, while standA's mask shares no bit with it and stays on show.
    slot->ShowSlotProps(PropID::Glasses_2, true);
    EXPECT_EQ(slot->HeldProps(), PropID::Glasses_2);
    EXPECT_FALSE(standB->Props()[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(standA->Props()[0]->GetGameObject()->ActiveSelf());
    // Changing the choice swaps the two stands. The returning prop has to be back in its zone as
    // well as visible, which the ActiveProps check at the end covers.
    slot->ShowSlotProps(PropID::Glasses_1, true);
    EXPECT_EQ(slot->HeldProps(), PropID::Glasses_1);
    EXPECT_FALSE(standA->Props()[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(standB->Props()[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(standB->ActiveProps(), PropID::Glasses_2);
}

TEST_F(PropsTest, SessionEndReturnsALooseOrWornStandPropToItsStand) {
    PropSlot* stand = Stand("Stand", Vector3(1, 1, 0), {PropID::Glasses_3});
    Frames();
    CharacterPropSlot* slot = CustomerSlot({PropID::Glasses_3});
    Prop* standProp = stand->Props()[0].Get();
    // The player put the stand's glasses on the customer.
    slot->SnapZone()->ForceSnap(standProp);
    // This is the starting point for the loose branch of ForceReleaseProps: no hand holds the
    // prop, and the stand's own zone is empty.
    ASSERT_EQ(slot->SnapZone()->HeldItem.Get(), standProp->Grabbable());
    EXPECT_EQ(stand->ActiveProps(), PropID::None);
    manager->ForceReleaseProps();
    EXPECT_EQ(stand->ActiveProps(), PropID::Glasses_3);
    // The zone sits on the same object as the slot, so a snapped prop has the stand itself as its
    // parent.
    EXPECT_EQ(standProp->GetTransform()->Parent(), stand->GetTransform());
    EXPECT_EQ(slot->Props()[0]->GetGameObject()->ActiveSelf(), false);  // the customer's own copy stays hidden
}

TEST_F(PropsTest, ShowingOnAStandLeavesAHeldPropInTheHandButACustomerSlotSwapsInACopy) {
    ConnectRig();
    PropSlot* stand = Stand("Stand", Vector3(0.5f, 1, 0), {PropID::Earring_1});
    Frames();
    Prop* standProp = stand->Props()[0].Get();
    Voq::Grabber* hand = MakeHand(Voq::ControllerHand::Right, Vector3(0, 1, 1), 0.05f);
    SetGrip(Voq::ControllerHand::Right, 1.0f);  // the hand keeps what it is given
    Frames();
    stand->SnapZone()->GrabEquipped(hand);  // the hand takes it from the stand
    Frames();
    ASSERT_TRUE(standProp->Grabbable()->BeingHeld);
    stand->ShowProps(PropID::None, false);
    EXPECT_TRUE(standProp->GetGameObject()->ActiveSelf());  // held: never hidden
    // Asking the stand for the very prop that is in the hand must not pull it back.
    stand->ShowProps(PropID::Earring_1, false);
    EXPECT_EQ(hand->HeldGrabbable.Get(), standProp->Grabbable());

    // Both ears share group 1 and the same id, which makes the right ear's earring the copy that
    // FindFreePropCopy can offer for the left one.
    CharacterPropSlot* left = CustomerSlot({PropID::Earring_1}, 1, CharacterPropSlotType::LeftEar);
    CharacterPropSlot* right = CustomerSlot({PropID::Earring_1}, 1, CharacterPropSlotType::RightEar);
    Prop* leftCopy = left->Props()[0].Get();
    left->ShowProps(PropID::Earring_1, false);
    left->SnapZone()->GrabEquipped(hand);
    Frames();
    ASSERT_EQ(hand->HeldGrabbable.Get(), leftCopy->Grabbable());
    // The left slot wants its earring while the hand holds it. The hand is given the right ear's
    // copy instead, and the left ear gets its own prop back.
    left->ShowProps(PropID::Earring_1, false);
    EXPECT_EQ(hand->HeldGrabbable.Get(), right->Props()[0]->Grabbable());
    EXPECT_EQ(left->HeldProps(), PropID::Earring_1);
}

}  // namespace
}  // namespace Game
