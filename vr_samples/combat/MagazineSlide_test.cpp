/*
 * Tests three ways of feeding a gun: a magazine in its well, loose bullets through an insert, and
 * a dispenser that serves the free hand. The fixture builds guns and magazines from plain items,
 * and the tests call the trigger, attach and grab methods directly, then advance frames or time so
 * that the late-frame and timed rules take effect.
 */
#include "vr_samples/combat/MagazineSlide.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "vr_samples/combat/AmmoDispenser.h"
#include "vr_samples/combat/Bullet.h"
#include "vr_samples/combat/BulletInsert.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/combat/RaycastWeapon.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;
constexpr auto L = ControllerHand::Left;
constexpr auto R = ControllerHand::Right;

class MagazineSlideTest : public CombatFixture {
protected:
    /// A magazine-fed pistol held still in the air, with its well 0.1 m below it.
    RaycastWeapon* MakeGun(Vector3 at) {
        Grabbable* item = MakeItem("Pistol", at);
        item->GetRigidbody()->SetIsKinematic(true);
        auto* gun = item->GetGameObject()->AddComponent<RaycastWeapon>();
        gun->ReloadMethod = ReloadType::ManualClip;
        // The item already carries its RaycastWeapon here, so the slide's OnCreated can find it on
        // the well's parent.
        auto* well = engine::GameObject::Create("Well", item->GetTransform());
        well->GetTransform()->SetLocalPosition(Vector3(0, -0.1f, 0));
        well->AddComponent<MagazineSlide>()->AttachedWeapon = item;
        return gun;
    }
    /// A magazine of bullets: a grabbable named "Clip".
    Grabbable* MakeMagazine(Vector3 at, int bullets) {
        Grabbable* mag = MakeItem("PistolClip", at);
        // Without gravity the magazine stays where it was put until a test attaches it.
        mag->GetRigidbody()->SetUseGravity(false);
        // The rounds are children of the magazine, so they move with it into and out of the gun.
        for (int i = 0; i < bullets; ++i)
            engine::GameObject::Create("Round", mag->GetTransform())->AddComponent<Bullet>();
        return mag;
    }
};

// Walks one magazine through the one-second grab delay, the lock, the eject and the 0.1 s refusal,
// counting the gun's events on the way.
TEST_F(MagazineSlideTest, AMagazineLocksInOnlyASecondAfterItsGrabAndEjectsOut) {
    RaycastWeapon* gun = MakeGun(Vector3(0, 1, 0));
    auto* well = gun->GetComponentInChildren<MagazineSlide>();
    int attached = 0, detached = 0;
    gun->onAttachedAmmoEvent.AddListener([&] { ++attached; });
    gun->onDetachedAmmoEvent.AddListener([&] { ++detached; });
    Frames();
    EXPECT_EQ(gun->GetBulletCount(), 0);

    // Placed exactly at the well: the gun is at height 1 and the well hangs 0.1 below it.
    Grabbable* mag = MakeMagazine(Vector3(0, 0.9f, 0), 7);
    RunFor(0.2f);
    mag->LastGrabTime = engine::Time::Now();  // just taken from the table
    // The well has no trigger collider in this scene, so the attach is called by hand.
    well->AttachGrabbableMagazine(mag, mag->GetComponent<engine::Collider>());
    RunFor(0.5f);
    EXPECT_FALSE(well->MagazineInPlace()) << "grabbed less than a second ago";
    EXPECT_EQ(mag->GetTransform()->LocalPosition(), Vector3::Zero()) << "but seated, since no hand holds it";
    // 0.5 s and 0.6 s make 1.1 s since LastGrabTime, just over the one second that OnLateFrame
    // asks for.
    RunFor(0.6f);
    EXPECT_TRUE(well->MagazineInPlace());
    EXPECT_EQ(attached, 1);
    EXPECT_FALSE(mag->Enabled()) << "the magazine in the well cannot be grabbed";
    EXPECT_EQ(gun->GetBulletCount(), 7) << "its bullets count for the gun";

    // The detach runs inside this call, so its results can be checked without advancing a frame;
    // only the push belongs to the coroutine.
    gun->EjectMagazine();
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(well->HeldMagazine.Get(), nullptr);
    EXPECT_TRUE(mag->Enabled());
    EXPECT_EQ(gun->GetBulletCount(), 0);

    // Pushed straight back in, it is refused within 0.1 s of the eject.
    Frames();
    // Takes away the speed the eject gave it, so that it stays at the well.
    mag->GetRigidbody()->SetVelocity(Vector3::Zero());
    mag->GetTransform()->SetPosition(well->GetTransform()->Position());
    well->AttachGrabbableMagazine(mag, nullptr);
    // LastGrabTime is more than a second old by now, so only the time since the eject can refuse
    // the lock.
    Frames(2);
    EXPECT_FALSE(well->MagazineInPlace());
    RunFor(0.1f);
    EXPECT_TRUE(well->MagazineInPlace()) << "once 0.1 s have passed";
}

// Offers three bullets to a gun with room for two, then an item with the wrong name.
TEST_F(MagazineSlideTest, TheBulletInsertStopsAtTheGunsCapacity) {
    RaycastWeapon* gun = MakeGun(Vector3(0, 1, 0));
    gun->MaxInternalAmmo = 2;
    auto* insert = engine::GameObject::Create("Insert", gun->GetTransform())->AddComponent<BulletInsert>();
    insert->Weapon = gun;
    Frames();
    // Refs rather than pointers, because an accepted bullet is destroyed and its Ref then tests
    // false.
    std::vector<engine::Ref<engine::GameObject>> loose;
    for (int i = 0; i < 3; ++i) {
        // Spaced one unit apart and away from the gun, so each bullet reaches the insert only by
        // the direct call.
        Grabbable* b = MakeItem("Bullet", Vector3(2.0f + i, 0, 0));
        loose.emplace_back(b->GetGameObject());
        insert->OnTriggerEnter(*b->GetComponent<engine::Collider>());
        Frames();
    }
    EXPECT_EQ(gun->GetBulletCount(), 2);
    EXPECT_FALSE(loose[0]);
    EXPECT_FALSE(loose[1]);
    EXPECT_TRUE(loose[2]) << "refused once the gun counts MaxInternalAmmo";

    Grabbable* other = MakeItem("Stone", Vector3(6, 0, 0));
    // Makes room again, so a full gun cannot be the reason the stone is refused.
    gun->MaxInternalAmmo = 10;
    insert->OnTriggerEnter(*other->GetComponent<engine::Collider>());
    EXPECT_EQ(gun->GetBulletCount(), 2) << "only names with AcceptBulletName";
}

// The left hand asks for ammunition first with no gun about, then with a pistol in the right hand,
// then with the counter at zero.
TEST_F(MagazineSlideTest, TheDispenserHandsAmmunitionForTheGunInTheOtherHand) {
    ConnectRig();
    Grabber* left = MakeHand(L, Vector3(-1, 1, 0));
    Grabber* right = MakeHand(R, Vector3(1, 1, 0));
    auto* dispenser = engine::GameObject::Create("Dispenser")->AddComponent<AmmoDispenser>();
    dispenser->LeftGrabber = left;
    dispenser->RightGrabber = right;
    auto* shown = engine::GameObject::Create("Shown");
    dispenser->AmmoDispenserObject = shown;
    // The clip is a template in its own scene; the hand receives a clone, as the "(Clone)" in the
    // name checked below shows.
    engine::GameObject* clip = engine::GameObject::CreateIn(*engine::SceneManager::TemplateScene(), "PistolClip");
    clip->AddComponent<engine::BoxCollider>();
    clip->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    clip->AddComponent<Grabbable>();
    dispenser->PistolClip = clip;
    dispenser->CurrentPistolClips = 1;
    Frames(2);
    EXPECT_FALSE(shown->ActiveSelf()) << "no gun in either hand";
    dispenser->GrabAmmo(left);
    EXPECT_FALSE(left->HoldingItem());

    // Created at the right hand's position, so closing that grip picks it up.
    Grabbable* pistol = MakeItem("Pistol", Vector3(1, 1, 0));
    pistol->GetRigidbody()->SetUseGravity(false);
    Frames(2);
    SetGrip(R, 1);
    Frames(3);
    ASSERT_TRUE(right->HoldingItem());
    EXPECT_TRUE(shown->ActiveSelf());
    dispenser->GrabAmmo(left);
    ASSERT_TRUE(left->HoldingItem());
    EXPECT_EQ(left->HeldGrabbable->GetGameObject()->Name(), "PistolClip(Clone)");
    EXPECT_EQ(dispenser->CurrentPistolClips, 0);
    // Empties the hand, so the next refusal can come only from the counter and not from a hand
    // that is full.
    left->HeldGrabbable->DropItem(left, true, true);
    dispenser->GrabAmmo(left);
    EXPECT_FALSE(left->HoldingItem()) << "the counter is empty";
    dispenser->AddAmmo("PistolClip");
    EXPECT_EQ(dispenser->CurrentPistolClips, 1);
}

}  // namespace
}  // namespace Voq::Samples::test
