/*
 * Runs the damage components in a simulated scene, partly through real physics and partly through
 * direct calls with hand-built contacts. Delays are tested by stepping frames to just before or
 * just after the due time. Objects expected to disappear are watched through engine::Ref, which
 * tests false once its target is destroyed.
 */
#include "vr_samples/combat/Damageable.h"

#include <gtest/gtest.h>

#include "core/utils/CollisionData.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "vr_samples/combat/BulletHole.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/combat/DamageCollider.h"
#include "vr_samples/combat/Explosive.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;

class DamageableTest : public CombatFixture {};

TEST_F(DamageableTest, DeathComesAtZeroHealthReadAfterTheDamageEvent) {
    // The listener adds healInListener to Health during onDamaged. In the last row 10 - 10 gives
    // 0, the listener raises it to 5, and the death check then reads 5.
    struct Case {
        const char* what;
        float health, damage, healInListener;
        bool dies;
        float healthAfter;
    };
    const Case cases[] = {
            {"damage below health", 100, 40, 0, false, 60},
            {"exactly to zero kills", 100, 100, 0, true, 0},
            {"overkill kills", 30, 50, 0, true, 0},
            {"a listener that heals prevents death", 10, 10, 5, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Damageable* d = MakeTarget("Target", Vector3(0, 0, 5), c.health);
        // Keeps the object after a death, so its state can still be read and a second hit tried.
        d->DestroyOnDeath = false;
        Frames();
        std::vector<float> damaged;
        int died = 0;
        d->onDamaged.AddListener([&, d, heal = c.healInListener](float amount) {
            damaged.push_back(amount);
            d->Health += heal;
        });
        d->onDestroyed.AddListener([&] { ++died; });
        d->DealDamage(c.damage);
        EXPECT_EQ(damaged, std::vector<float>{c.damage});
        EXPECT_EQ(died, c.dies ? 1 : 0);
        EXPECT_EQ(d->Destroyed(), c.dies);
        EXPECT_FLOAT_EQ(d->Health, c.healthAfter);

        // The dead take nothing and raise nothing.
        d->DealDamage(5);
        // A survivor records the second hit as well, hence two entries. The first row drops from
        // 60 to 55; the healing row goes 5 - 5 + 5 and survives again.
        EXPECT_EQ(damaged.size(), c.dies ? 1u : 2u);
        EXPECT_EQ(died, c.dies ? 1 : 0);
        // Removed at once, because the listeners hold damaged and died by reference and both end
        // with this loop pass.
        engine::Object::DestroyImmediate(d->GetGameObject());
    }
}

TEST_F(DamageableTest, DeathSwitchesObjectsFreezesTheBodyAndRespawnRestoresThem) {
    Damageable* d = MakeTarget("Crate", Vector3(0, 0, 5), 50, true);
    auto* body = d->GetComponent<engine::Rigidbody>();
    // Makes the starting flag differ from the frozen state, so the last check can tell a restored
    // body from one left kinematic.
    body->SetIsKinematic(false);
    auto* broken = engine::GameObject::Create("Broken");
    broken->SetActive(false);
    auto* whole = engine::GameObject::Create("Whole");
    auto* col = d->GetComponent<engine::Collider>();
    d->ActivateObjectsOnDeath = {broken};
    d->DeactivateObjectsOnDeath = {whole};
    d->DeactivateCollidersOnDeath = {col};
    d->DestroyOnDeath = false;
    d->Respawn = true;
    d->RespawnTime = 2.0f;
    int respawned = 0;
    d->onRespawn.AddListener([&] { ++respawned; });
    // OnStarted has to run before the damage: it records the health of 50 and the kinematic flag.
    // Without it the respawn would use the default starting health of 100.
    Frames();

    d->DealDamage(60);
    EXPECT_TRUE(broken->ActiveSelf());
    EXPECT_FALSE(whole->ActiveSelf());
    EXPECT_FALSE(col->Enabled());
    EXPECT_TRUE(body->IsKinematic());

    // The two runs bracket RespawnTime: 1.9 s is short of 2.0 s, and 1.9 + 0.2 = 2.1 s is past it.
    RunFor(1.9f);
    EXPECT_TRUE(d->Destroyed()) << "not yet";
    RunFor(0.2f);
    EXPECT_FALSE(d->Destroyed());
    EXPECT_EQ(respawned, 1);
    EXPECT_FLOAT_EQ(d->Health, 50) << "starting health";
    EXPECT_FALSE(broken->ActiveSelf());
    EXPECT_TRUE(whole->ActiveSelf());
    EXPECT_TRUE(col->Enabled());
    EXPECT_FALSE(body->IsKinematic()) << "kinematic flag from start";
}

TEST_F(DamageableTest, DestroyedOnDeathNeverRespawnsAndSpawnsItsTemplateAtItsPose) {
    Damageable* d = MakeTarget("Barrel", Vector3(1, 2, 3));
    // The template sits in the template scene, and the copy is looked up by its "(Clone)" name, so
    // the template itself cannot satisfy the search.
    engine::GameObject* debris = engine::GameObject::CreateIn(*engine::SceneManager::TemplateScene(), "Debris");
    d->SpawnOnDeath = debris;
    // DestroyOnDeath keeps its default of true, so this request for a respawn must be ignored.
    d->Respawn = true;
    d->RespawnTime = 0.5f;
    d->DestroyDelay = 0.25f;
    int respawned = 0;
    d->onRespawn.AddListener([&] { ++respawned; });
    engine::Ref<engine::GameObject> target = d->GetGameObject();
    Frames();
    d->DealDamage(100);
    engine::GameObject* spawned = engine::GameObject::Find("Debris(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetTransform()->Position(), Vector3(1, 2, 3));
    // Checks both sides of the 0.25 s delay: the target exists at 0.2 s and is gone at 0.3 s.
    RunFor(0.2f);
    EXPECT_TRUE(target) << "destroyed after its delay";
    RunFor(0.1f);
    EXPECT_FALSE(target);
    // Takes the total to 1.3 s, well past the 0.5 s RespawnTime, so a respawn wrongly started
    // would have shown.
    RunFor(1.0f);
    EXPECT_EQ(respawned, 0);
}

TEST_F(DamageableTest, DeathDropsTheHeldObjectAndRemovesItsHitMarks) {
    ConnectRig();
    Grabber* hand = MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable* item = MakeItem("Bottle", Vector3(0, 1, 0));
    // Keeps the item from falling away from the hand before the grip closes.
    item->GetRigidbody()->SetUseGravity(false);
    auto* d = item->GetGameObject()->AddComponent<Damageable>();
    d->DestroyOnDeath = false;
    // The two children cover separate removal paths: the mark is found by its BulletHole
    // component, the decal by its name alone.
    engine::Ref<engine::GameObject> mark = engine::GameObject::Create("Mark", item->GetTransform());
    mark->AddComponent<BulletHole>();
    engine::Ref<engine::GameObject> decal = engine::GameObject::Create("Decal", item->GetTransform());
    Frames(2);
    SetGrip(ControllerHand::Right, 1);
    Frames(2);
    ASSERT_TRUE(item->BeingHeld);

    d->DealDamage(100);
    EXPECT_FALSE(item->BeingHeld);
    EXPECT_FALSE(hand->HoldingItem());
    // The drop shows at once, but the marks go through the deferred Destroy and need a frame to
    // disappear.
    Frames();
    EXPECT_FALSE(mark);
    EXPECT_FALSE(decal);
}

// Builds a collision with one contact, leaving impulse and velocity to the caller, so force limits
// can be tested with exact numbers instead of simulated ones.
engine::Collision ContactWith(engine::GameObject* other, Vector3 impulse, Vector3 velocity) {
    engine::Collision c;
    c.gameObject = other;
    c.collider = other->GetComponent<engine::Collider>();
    c.transform = other->GetTransform();
    c.impulse = impulse;
    c.relativeVelocity = velocity;
    c.contacts.push_back({Vector3(0, 0.5f, 0), Vector3(0, 1, 0), nullptr, c.collider, 0});
    return c;
}

TEST_F(DamageableTest, DamageColliderHurtsTheOtherSideOrItselfOnlyOnHardContacts) {
    engine::GameObject* rock = MakeBox("Rock", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    auto* collider = rock->AddComponent<DamageCollider>();
    auto* own = rock->AddComponent<Damageable>();
    Damageable* target = MakeTarget("Target", Vector3(0, 0, 3));
    engine::GameObject* wall = MakeBox("Wall", Vector3(0, 0, -3), Vector3(1, 1, 1), false);
    Frames();
    std::vector<engine::GameObject*> senders;

    // Soft: recorded, no damage.
    collider->OnCollisionEvent(
            Zib::Shared::CollisionData(ContactWith(target->GetGameObject(), Vector3(0, 0.05f, 0), Vector3(0, 3, 4))));
    // The impulse of 0.05 lies below the default MinForce of 0.1. The velocity (0, 3, 4) has
    // length 5.
    EXPECT_FLOAT_EQ(collider->LastDamageForce, 0.05f);
    EXPECT_FLOAT_EQ(collider->LastRelativeVelocity, 5.0f);
    EXPECT_FLOAT_EQ(target->Health, 100);

    // Hard against a Damageable: it takes Damage.
    collider->OnCollisionEvent(
            Zib::Shared::CollisionData(ContactWith(target->GetGameObject(), Vector3(0, 2, 0), Vector3(0, 1, 0))));
    // The default Damage of 25 is taken from 100.
    EXPECT_FLOAT_EQ(target->Health, 75);

    // Hard against a wall: nothing, unless the collider takes collision damage itself.
    collider->OnCollisionEvent(Zib::Shared::CollisionData(ContactWith(wall, Vector3(0, 2, 0), Vector3(0, 1, 0))));
    // The rock has a Damageable of its own, yet it is spared while TakeCollisionDamage is off.
    // Once on, the same contact costs the default 5, leaving 95.
    EXPECT_FLOAT_EQ(own->Health, 100);
    collider->TakeCollisionDamage = true;
    collider->OnCollisionEvent(Zib::Shared::CollisionData(ContactWith(wall, Vector3(0, 2, 0), Vector3(0, 1, 0))));
    EXPECT_FLOAT_EQ(own->Health, 95);
}

TEST_F(DamageableTest, AFallingDamageColliderHurtsWhatItLandsOn) {
    Damageable* target = MakeTarget("Target", Vector3(0, 0, 0));
    engine::GameObject* rock = MakeBox("Rock", Vector3(0, 1.0f, 0), Vector3(0.3f, 0.3f, 0.3f), true);
    rock->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    // The gap is 0.35 m, from the rock's underside at 0.85 to the target's top at 0.5. At 5 m/s it
    // closes in about 0.07 s, so the half second leaves ample time.
    rock->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, -5, 0));
    rock->AddComponent<DamageCollider>()->Damage = 10;
    RunFor(0.5f);
    // Only a loss is checked, not an exact 90, since a bouncing rock could hit more than once.
    EXPECT_LT(target->Health, 100);
}

TEST_F(DamageableTest, ExplosionDamagesAtOnceChainsExplosivesAndPushesBodiesAStepLater) {
    auto* bomb = MakeBox("Bomb", Vector3(0, 0, 0), Vector3(0.2f, 0.2f, 0.2f), false)->AddComponent<Explosive>();
    Damageable* near = MakeTarget("Near", Vector3(2, 0, 0));
    Damageable* far = MakeTarget("Far", Vector3(9, 0, 0));
    // As far from the bomb as Near, so the later damage comes from its Explosive and not from
    // distance.
    Damageable* chained = MakeTarget("Chained", Vector3(-2, 0, 0));
    chained->GetGameObject()->AddComponent<Explosive>();
    chained->DestroyOnDeath = false;
    engine::GameObject* crate = MakeBox("Crate", Vector3(0, 0, 2), Vector3(0.5f, 0.5f, 0.5f), true);
    auto* body = crate->GetComponent<engine::Rigidbody>();
    Frames();

    // The default damage of 0 hurts nothing but still pushes one physics step later.
    bomb->DoExplosion();
    // Still at rest right after the call, which shows that the push is not applied inside
    // DoExplosion.
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
    Frames(2);
    EXPECT_GT(body->Velocity().z, 0.0f) << "pushed away from the bomb";
    EXPECT_FLOAT_EQ(near->Health, 100);

    bomb->ExplosionDamage = 30;
    bomb->DoExplosion();
    EXPECT_FLOAT_EQ(near->Health, 70);
    EXPECT_FLOAT_EQ(far->Health, 100) << "outside the radius";
    EXPECT_FLOAT_EQ(chained->Health, 100) << "an explosive takes its damage 0.1 s later";
    // Just past the 0.1 s delay of the chained explosive.
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(chained->Health, 70);
}

TEST_F(DamageableTest, HitMarkDecalFollowsUniformTargetsAndLeavesMovingOnesAtOnce) {
    engine::GameObject* uniform = MakeBox("Uniform", Vector3(0, 0, 0), Vector3(1, 1, 1), true);
    engine::GameObject* stretched = MakeBox("Stretched", Vector3(0, 0, 3), Vector3(1, 1, 1), true);
    // Unequal axes send this box down the branch of TryAttachTo that does not parent the decal.
    stretched->GetTransform()->SetLocalScale(Vector3(2, 1, 1));
    auto make = [](const char* name) {
        auto* o = engine::GameObject::Create(name);
        auto* hole = o->AddComponent<BulletHole>();
        hole->BulletHoleDecal = engine::GameObject::Create("Decal", o->GetTransform())->GetTransform();
        return hole;
    };
    BulletHole* onUniform = make("MarkA");
    BulletHole* onStretched = make("MarkB");
    // Copied up front, because the BulletHole components that hold these references are destroyed
    // during the test.
    engine::Ref<engine::Transform> decalA = onUniform->BulletHoleDecal, decalB = onStretched->BulletHoleDecal;
    engine::Ref<engine::GameObject> markB = onStretched->GetGameObject();
    onUniform->TryAttachTo(uniform->GetComponent<engine::Collider>());
    onStretched->TryAttachTo(stretched->GetComponent<engine::Collider>());
    EXPECT_EQ(decalA->Parent(), uniform->GetTransform());
    // Past the 0.1 s of the decal left behind, but far short of the default DestroyTime of 10 s.
    RunFor(0.15f);
    EXPECT_TRUE(decalA);
    EXPECT_FALSE(decalB) << "a non-uniform moving object drops the decal after 0.1 s";
    EXPECT_TRUE(markB) << "while the mark and its sound live on";
    // Brings the total to 10.15 s. Decal A is no longer a child of its mark, so its own timed
    // destroy has to remove it.
    RunFor(10.0f);
    EXPECT_FALSE(markB);
    EXPECT_FALSE(decalA);
}

}  // namespace
}  // namespace Voq::Samples::test
