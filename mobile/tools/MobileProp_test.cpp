// The props on the phone: taken with a tap into the prop hand, thrown at the customer or worn by her, back on their
// stand afterwards. Played in the main scene with simulated touches frame by frame.
#include <gtest/gtest.h>

#include "core/customers/CharacterEyes.h"
#include "core/customers/SittingCharacter.h"
#include "core/session/GameManager.h"
#include "customer_work/props/Prop.h"
#include "customer_work/props/PropSlotBase.h"
#include "customer_work/props/PropsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "mobile/input/HeadHitterComponent.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/ActivePropHand.h"
#include "mobile/tools/MobileCharPropSlot.h"
#include "mobile/tools/MobileProp.h"
#include "mobile/tools/MobilePropSlotRaycaster.h"
#include "customer_work/props/PropSnapZone.h"
#include "mobile/ui/MobileUiComponents.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game::Mobile {
namespace {

using engine::Vector2;
using engine::Vector3;

class PhonePropsTest : public ::testing::Test, public test::PhoneSession {
protected:
    PhonePropsTest() { AddRegistration(RegisterMobileUiComponents); }
    ~PhonePropsTest() override { Stop(); }

    void Tap(Vector2 at) {
        Down(0, at);
        Step();
        Up(0);
        Step();
    }
    bool TapButton(engine::GameObject* button) {
        if (!button || !button->ActiveInHierarchy()) return false;
        Vector3 centre;
        for (const Vector3& c : button->GetComponent<engine::RectTransform>()->GetWorldCorners()) centre += c * 0.25f;
        Tap(Vector2(centre.x, centre.y));
        return true;
    }
    /// The stand copy of a prop id. A stand of two props snaps the last one into its zone, with its collider off; the
    /// other stands beside it with its collider on, so that is the one a tap reaches (Glasses_1, Glasses_3).
    static MobileProp* StandProp(PropID id) {
        PropSlotBase* stand = nullptr;
        if (!PropsManager::Instance()->FindHoldStandSlot(id, stand)) return nullptr;
        Prop* prop = stand->LookupPropByID(id);
        return prop ? prop->GetComponent<MobileProp>() : nullptr;
    }
    /// Turns the camera to look at a point (the player's own look-around).
    void LookAt(const test::PhoneRig& rig, Vector3 point) {
        rig.camera->SmoothLookAt(point, 0.05f, engine::Ease::Linear);
        Step(4);
    }
    /// Taps a prop where the camera sees it.
    void TapProp(const test::PhoneRig& rig, MobileProp& prop) {
        LookAt(rig, prop.GetTransform()->Position());
        Step();
        Tap(rig.ScreenOf(prop.GetComponent<engine::Collider>()->GetBounds().center));
    }
    static int HittersOn(const MobileProp& prop) {
        int on = 0;
        for (auto* h : prop.GetGameObject()->GetComponentsInChildren<HeadHitterComponent>(true)) on += h->IsActive();
        return on;
    }

    engine::Ref<engine::GameObject> throwButton, wearButton;
    void FindButtons() {
        throwButton = engine::GameObject::Find("PhoneUI/HUD/ThrowButton");
        wearButton = engine::GameObject::Find("PhoneUI/HUD/WearButton");
    }
};

TEST_F(PhonePropsTest, ATappedPropGoesIntoTheHandAndAThrowHitsTheHeadAndReturnsToTheStand) {
    test::PhoneRig rig = StartPhoneSession();
    Step(30);
    GameManager& manager = *GameManager::Instance();
    MobileProp* glasses = StandProp(PropID::Glasses_1);
    ASSERT_TRUE(glasses);
    PropSlotBase* standSlot = nullptr;
    ASSERT_TRUE(PropsManager::Instance()->FindHoldStandSlot(PropID::Glasses_1, standSlot));
    engine::Transform* stand = standSlot->GetTransform();
    EXPECT_FALSE(glasses->ReturnPending());

    TapProp(rig, *glasses);
    ASSERT_TRUE(rig.props->Hold()) << "the tap took the glasses";
    EXPECT_EQ(rig.props->ActiveProp(), glasses);
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::PropsMode);
    ActivePropHand* hand = rig.props->propHand.Get();
    ASSERT_TRUE(hand);
    EXPECT_TRUE(hand->GetGameObject()->ActiveSelf());
    EXPECT_EQ(glasses->GetTransform()->Parent(), hand->GetTransform()) << "held by the phone hand";
    Step();
    FindButtons();
    ASSERT_TRUE(throwButton) << "nothing else to grab and no slot in focus: the throw button shows";
    EXPECT_FALSE(wearButton);

    // Facing the customer, the throw arcs into her head.
    SittingCharacter& customer = *manager.GetSittingCharacter();
    LookAt(rig, customer.GetTransform()->Find("Head")->GetComponent<engine::Collider>()->GetBounds().center);
    Step();
    rig.grabber->TryToRelease(false);  // the throw button's action (it hides while her glasses slot is in focus)
    EXPECT_FALSE(rig.props->Hold());
    EXPECT_FALSE(hand->GetGameObject()->ActiveSelf());
    EXPECT_EQ(glasses->GetTransform()->Parent(), nullptr) << "flying free";
    auto* body = glasses->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_GT(HittersOn(*glasses), 0) << "a flying prop can hit the head";
    CharacterEyes* eyes = customer.Eyes();
    ASSERT_TRUE(StepUntil([&] { return eyes->IsDazed(); }, 20)) << "the glasses hit her head";

    ASSERT_TRUE(StepUntil([&] { return !glasses->ReturnPending(); }, 70));
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(HittersOn(*glasses), 0) << "resting on the stand, it hits nothing";
    EXPECT_TRUE(glasses->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(glasses->GetTransform()->IsChildOf(stand) ||
                Vector3::Distance(glasses->GetTransform()->Position(), stand->Position()) < 0.05f)
            << "back on its stand";
}

TEST_F(PhonePropsTest, GlassesFocusedOnTheCustomersGlassesSlotAreWornAndTheCustomersCopyComesBackToTheHand) {
    test::PhoneRig rig = StartPhoneSession();
    Step(30);
    GameManager& manager = *GameManager::Instance();
    SittingCharacter& customer = *manager.GetSittingCharacter();
    engine::Transform* glassesSlot = customer.GetTransform()->Find("PropSlots/GlassesSlot");
    // The ear on the camera's side: from where the camera stands, the far ear lies right behind the glasses slot.
    engine::Transform* earSlot = customer.GetTransform()->Find("PropSlots/RightEarSlot");
    ASSERT_TRUE(glassesSlot && earSlot);
    auto* slot = glassesSlot->GetComponent<PropSlotBase>();
    auto* indication = glassesSlot->Find("Indication/View");
    ASSERT_TRUE(indication);

    MobileProp* glasses = StandProp(PropID::Glasses_3);
    ASSERT_TRUE(glasses);
    const PropID id = glasses->GetProp()->propID;
    TapProp(rig, *glasses);
    ASSERT_TRUE(rig.props->Hold());
    Step();
    EXPECT_TRUE(indication->GetGameObject()->ActiveSelf()) << "holding glasses shows where they go";
    EXPECT_FALSE(earSlot->Find("Indication/View")->GetGameObject()->ActiveSelf()) << "an ear wants earrings";

    // Glasses in front of an ear slot: it wants earrings only.
    LookAt(rig, earSlot->Position() + (earSlot->Position() - glassesSlot->Position()) * 0.5f);
    Step(3);
    auto* raycaster = engine::Object::FindObjectOfType<MobilePropSlotRaycaster>();
    ASSERT_TRUE(raycaster);
    ASSERT_EQ(raycaster->FocusedSlots().size(), 1u);
    ASSERT_EQ(raycaster->FocusedSlots()[0].Get(), earSlot->GetComponent<MobileCharPropSlot>()) << "only the ear";
    FindButtons();
    EXPECT_FALSE(wearButton) << "no fitting slot in focus";
    EXPECT_TRUE(throwButton);

    LookAt(rig, glassesSlot->Position());
    Step(3);
    ASSERT_TRUE(raycaster->IsFocusedOnTargetPropSlot());
    FindButtons();
    ASSERT_TRUE(wearButton) << "the wear button shows instead of the throw button";
    EXPECT_FALSE(throwButton);
    ASSERT_TRUE(TapButton(wearButton.Get()));
    EXPECT_FALSE(rig.props->Hold());
    EXPECT_EQ(slot->ActiveProps(), id) << "the customer wears her copy";
    Step(3);

    // A tap on the glasses she wears takes the stand's copy into the hand and hides hers.
    Prop* worn = slot->LookupPropByID(id);
    ASSERT_TRUE(worn && worn->GetGameObject()->ActiveSelf());
    Tap(rig.ScreenOf(worn->GetComponent<engine::Collider>()->GetBounds().center));
    ASSERT_TRUE(rig.props->Hold());
    EXPECT_EQ(rig.props->ActiveProp(), glasses) << "the stand's copy";
    EXPECT_FALSE(worn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(slot->ActiveProps(), PropID::None);
}

}  // namespace
}  // namespace Game::Mobile
