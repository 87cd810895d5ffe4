/*
 * Runs a RaycastWeapon through engine frames and checks what a trigger pull does to the target,
 * the ammunition, the slide and the ammo label. The fixture builds the gun and its templates, and
 * a listener on onShootEvent adds to one shared shot counter. The first test takes the whole path
 * of hand, grip and trigger input; the others leave the gun unheld and call OnTrigger themselves
 * through Pull. Time scale is global state, so the tests that slow it set it back to 1.
 */
#include "vr_samples/combat/RaycastWeapon.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "vr_samples/combat/AmmoDisplay.h"
#include "vr_samples/combat/Bullet.h"
#include "vr_samples/combat/BulletHole.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/combat/Projectile.h"
#include "vr_samples/combat/WeaponSlide.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;

class RaycastWeaponTest : public CombatFixture {
protected:
    /// A pistol at `at` pointing along +z: muzzle, flash, casing template and a hit-mark template.
    RaycastWeapon* MakeGun(Vector3 at, bool withSlide = false) {
        Grabbable* item = MakeItem("Pistol", at);
        // Nothing holds the gun in most tests. Without gravity it stays at its height, so its line
        // of fire along +z still meets a target placed at the same x and y.
        item->GetRigidbody()->SetUseGravity(false);
        engine::GameObject* o = item->GetGameObject();
        auto* gun = o->AddComponent<RaycastWeapon>();
        // Registers the gun with its grabbable, which is how trigger input reaches it in the test
        // that really grabs it.
        item->AddEvents(gun);
        auto* muzzle = engine::GameObject::Create("Muzzle", o->GetTransform());
        muzzle->GetTransform()->SetLocalPosition(Vector3(0, 0, 0.1f));
        gun->MuzzlePointTransform = muzzle->GetTransform();
        gun->MuzzleFlashObject = engine::GameObject::Create("Flash", muzzle->GetTransform());
        // Templates live in their own scene, and the tests look up spawned copies by their
        // "(Clone)" name, so a template cannot be mistaken for a hit mark or a shot.
        gun->BulletCasingTemplate = engine::GameObject::CreateIn(*engine::SceneManager::TemplateScene(), "Casing");
        engine::GameObject* mark = engine::GameObject::CreateIn(*engine::SceneManager::TemplateScene(), "Mark");
        mark->AddComponent<BulletHole>();
        gun->HitFXTemplate = mark;
        if (withSlide) {
            // The slide has to be a direct child of the gun: WeaponSlide looks for its weapon on
            // its immediate parent, while the gun reaches the slide through SlideTransform.
            auto* slide = engine::GameObject::Create("Slide", o->GetTransform());
            slide->AddComponent<WeaponSlide>();
            gun->SlideTransform = slide->GetTransform();
        }
        return gun;
    }
    /// Calls the trigger hook once a frame, as the grab framework does while the gun is held.
    int Pull(RaycastWeapon* gun, float value, int frames) {
        // The result is a difference, so shots counted before this call do not matter. A value of
        // 0 releases the trigger and lets time pass, as in Pull(gun, 0, 20) between two shots.
        int before = shots;
        for (int i = 0; i < frames; ++i) {
            Frames();
            gun->OnTrigger(value);
        }
        return shots - before;
    }
    // Call this once per gun: a second listener would count each shot twice.
    void Count(RaycastWeapon* gun) {
        gun->onShootEvent.AddListener([this] { ++shots; });
    }
    int shots = 0;
};

TEST_F(RaycastWeaponTest, AGrabbedGunFiresARayThatDamagesPushesAndMarksTheTarget) {
    ConnectRig();
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    // The gun sits exactly at the hand, so closing the grip picks it up. The target lies 5 units
    // down its line of fire.
    RaycastWeapon* gun = MakeGun(Vector3(0, 1, 0));
    Damageable* target = MakeTarget("Target", Vector3(0, 1, 5), 100, true);
    std::vector<float> dealt;
    gun->onDealtDamageEvent.AddListener([&](float d) { dealt.push_back(d); });
    Count(gun);
    Frames(2);
    SetGrip(R, 1);
    Frames(3);
    ASSERT_EQ(hand->HeldGrabbable.Get(), gun->grab.Get());

    SetTrigger(R, 1);
    Frames(3);
    EXPECT_EQ(shots, 1) << "semi-automatic: once per pull";
    EXPECT_FLOAT_EQ(target->Health, 75);
    EXPECT_EQ(dealt, std::vector<float>{25});
    EXPECT_GT(target->GetComponent<engine::Rigidbody>()->Velocity().z, 0.0f) << "the impact force pushes it";
    EXPECT_NE(engine::GameObject::Find("Mark(Clone)"), nullptr);
    EXPECT_TRUE(gun->BulletInChamber) << "infinite ammunition always chambers the next bullet";
    EXPECT_EQ(gun->GetBulletCount(), 9999);

    // 0.4 is under the 0.5 at which the trigger re-arms. The second hit takes the health from 75
    // to 50, and holding the trigger for 20 frames still adds only one shot.
    SetTrigger(R, 0.4f);
    Frames(15);  // past the fire rate: a pull within it is spent without a shot
    SetTrigger(R, 1);
    Frames(20);

    EXPECT_EQ(shots, 2) << "re-armed once the trigger fell to 0.5 or below";
    EXPECT_FLOAT_EQ(target->Health, 50);
}

TEST_F(RaycastWeaponTest, FiringModesAndRates) {
    struct Case {
        const char* what;
        FiringType mode;
        float timeScale;
        int expected;  // shots in one second of holding the trigger
    };
    const Case cases[] = {
            {"semi fires once per pull", FiringType::Semi, 1.0f, 1},
            {"automatic fires every FiringRate", FiringType::Automatic, 1.0f, 5},
            {"slow motion paces by SlowMoRateOfFire", FiringType::Automatic, 0.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastWeapon* gun = MakeGun(Vector3(0, 1, 0));
        gun->FiringMethod = c.mode;
        // Keeps the slow-motion case on plain rays; flying projectiles have a test of their own.
        gun->FireProjectileInSlowMo = false;
        Count(gun);
        shots = 0;
        Frames();
        engine::Time::SetTimeScale(c.timeScale);
        // Sixty frames stand for one second. Five automatic shots in that time put them about 12
        // frames apart, while half speed leaves room for two.
        EXPECT_EQ(Pull(gun, 1.0f, 60), c.expected);
        engine::Time::SetTimeScale(1.0f);
        // The gun goes at once, so the next case starts with a fresh one at the same spot and no
        // trigger or timing state carried over.
        engine::Object::DestroyImmediate(gun->GetGameObject());
    }
}

TEST_F(RaycastWeaponTest, InSlowMotionAProjectileFliesAsARayBullet) {
    RaycastWeapon* gun = MakeGun(Vector3(0, 1, 0));
    engine::GameObject* shot = engine::GameObject::CreateIn(*engine::SceneManager::TemplateScene(), "Shot");
    shot->AddComponent<engine::SphereCollider>()->SetRadius(0.01f);
    shot->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    // The projectile shares the gun's hit mark, so a mark appears when it ends its flight as a
    // ray.
    shot->AddComponent<Projectile>()->HitFXTemplate = gun->HitFXTemplate;
    gun->ProjectileTemplate = shot;
    // The target is far enough away that the projectile is still in the air at the checks: at 10
    // units per second, five frames cover less than one of the 20 units.
    Damageable* target = MakeTarget("Target", Vector3(0, 1, 20));
    Frames();
    engine::Time::SetTimeScale(0.5f);
    Pull(gun, 1.0f, 1);
    engine::GameObject* flying = engine::GameObject::Find("Shot(Clone)");
    ASSERT_NE(flying, nullptr);
    ASSERT_NE(flying->GetComponent<engine::Rigidbody>(), nullptr);
    auto* projectile = flying->GetComponent<Projectile>();
    EXPECT_TRUE(projectile->IsRaycastBullet());
    Frames(5);
    EXPECT_NEAR(flying->GetComponent<engine::Rigidbody>()->Velocity().z, 10.0f, 0.01f) << "ShotForce";
    EXPECT_FLOAT_EQ(target->Health, 100) << "the ray deals no damage";
    // A Ref goes empty once its object is destroyed, which the raw pointer could not show.
    engine::Ref<engine::GameObject> ref = flying;
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_FALSE(ref) << "normal time turns it into a ray at the end of the frame";
    EXPECT_NE(engine::GameObject::Find("Mark(Clone)"), nullptr) << "the ray marks";
}

TEST_F(RaycastWeaponTest, AMagazineGunChambersItsLastBulletThenLocksTheSlideAndOnlyClicks) {
    RaycastWeapon* gun = MakeGun(Vector3(0, 1, 0), true);
    gun->ReloadMethod = ReloadType::ManualClip;
    // One bullet in the chamber and one Round child give two shots. The first moves the Round into
    // the chamber and leaves a count of 0; the second empties the chamber and locks the slide
    // back.
    gun->BulletInChamber = true;
    engine::GameObject::Create("Round", gun->GetTransform())->AddComponent<Bullet>();
    auto* slide = gun->SlideTransform->GetComponent<WeaponSlide>();
    Count(gun);
    Frames();
    ASSERT_EQ(gun->GetBulletCount(), 1);

    EXPECT_EQ(Pull(gun, 1, 1), 1);
    EXPECT_TRUE(gun->BulletInChamber) << "the last bullet went into the chamber";
    EXPECT_EQ(gun->GetBulletCount(), 0);
    // Releasing for 20 frames both re-arms the trigger and outlasts the fire rate, so a refused
    // shot afterwards can only come from the ammunition.
    Pull(gun, 0, 20);
    EXPECT_EQ(Pull(gun, 1, 1), 1);
    EXPECT_FALSE(gun->BulletInChamber);
    EXPECT_TRUE(slide->LockedBack);
    EXPECT_TRUE(gun->SlideForcedBack());
    Pull(gun, 0, 20);
    EXPECT_EQ(Pull(gun, 1, 20), 0) << "only clicks";

    // The release input (or grabbing the slide) charges the gun again once a bullet is there.
    engine::GameObject::Create("Round", gun->GetTransform())->AddComponent<Bullet>();
    gun->UnlockSlide();
    EXPECT_FALSE(slide->LockedBack);
    EXPECT_TRUE(gun->BulletInChamber);
    EXPECT_FALSE(gun->SlideForcedBack());
    Pull(gun, 0, 20);
    EXPECT_EQ(Pull(gun, 1, 1), 1);
}

TEST_F(RaycastWeaponTest, MustChamberRoundsRefusesAnEmptyChamberAndInternalAmmoReloads) {
    RaycastWeapon* gun = MakeGun(Vector3(0, 1, 0));
    gun->MustChamberRounds = true;
    gun->ReloadMethod = ReloadType::InternalAmmo;
    Count(gun);
    Frames();
    // Ten frames of pulling give nothing, since the chamber and the internal ammunition both start
    // empty.
    EXPECT_EQ(Pull(gun, 1, 10), 0);
    EXPECT_EQ(gun->GetBulletCount(), 0);

    gun->Reload();
    EXPECT_EQ(gun->GetBulletCount(), 10);
    // Reloading fills the store but not the chamber. Charging moves one bullet across, 10 to 9,
    // and the shot below chambers another, 9 to 8.
    gun->OnWeaponCharged(true);
    EXPECT_TRUE(gun->BulletInChamber);
    EXPECT_EQ(gun->GetBulletCount(), 9);
    Pull(gun, 0, 2);
    EXPECT_EQ(Pull(gun, 1, 1), 1);
    EXPECT_EQ(gun->GetBulletCount(), 8) << "the shot chambered the next one";

    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    auto* display = engine::GameObject::Create("Display")->AddComponent<AmmoDisplay>();
    display->Weapon = gun;
    display->AmmoLabel = label;
    // Sets the store directly. With one bullet still chambered, the label reads "1 / 7".
    gun->InternalAmmo = 7;
    display->OnImmediateGui();
    EXPECT_EQ(label->GetText(), "1 / 7");
}

}  // namespace
}  // namespace Voq::Samples::test
