/*
 * Fires real particles at a wall and counts the effect copies that the spawner leaves there, once
 * for each of several frequencies. It also checks that the copies sit at the hit point and face
 * back to the emitter.
 */
#include "customer_work/feedback/ParticleSpawner.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/WorldComponents.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using engine::Vector3;

class ParticleSpawnerTest : public engine::test::EngineFixture {
protected:
    ParticleSpawnerTest() { engine::RegisterWorldComponents(); }  // copies are made by the content registry
};

TEST_F(ParticleSpawnerTest, SpawnsTheEffectAtTheFirstEventsOfEachNotificationFacingTheParticles) {
    // Five particles at once hit a wall 1 m ahead in one frame: one notification with five events.
    struct Case {
        int frequency;
        // With 2, event 0 spawns and event 1 ends the loop, as 1 % 2 is 1. With 1 each remainder
        // is 0, so all five spawn.
        int spawned;
    } cases[] = {{12, 1}, {2, 1}, {1, 5}, {0, 1}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        // Earlier walls and emitters stay in the scene, so each case moves 10 m along x, well
        // clear of walls that are 2 m wide.
        x += 10.0f;
        auto* wall = engine::GameObject::Create("Wall");
        // The wall is 0.1 m thick and centred at 1.05, which puts its near face at z = 1.0, the
        // value expected of the copies below.
        wall->GetTransform()->SetPosition(Vector3(x, 0, 1.05f));
        wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 2, 0.1f));
        auto* template_ = engine::GameObject::Create("Splash");
        auto* effect = template_->AddComponent<engine::ParticleSystem>();
        effect->SetPlayOnAwake(false);
        auto* spray = engine::GameObject::Create("Spray");
        spray->GetTransform()->SetPosition(Vector3(x, 0, 0));
        auto* particles = spray->AddComponent<engine::ParticleSystem>();
        particles->SetPlayOnAwake(false);
        // A zero angle keeps the particles on a straight line, so x at the hit equals the
        // emitter's x.
        particles->SetShapeAngle(0.0f);
        particles->SetCollisionEnabled(true);
        auto* spawner = spray->AddComponent<ParticleSpawner>();
        spawner->particles = particles;
        spawner->spawnableParticles = effect;
        spawner->frequency = c.frequency;
        particles->Emit(5);
        Step(1, 0.3f);

        std::vector<engine::Transform*> copies;
        for (auto* ps : engine::Object::FindObjectsOfType<engine::ParticleSystem>())
            if (ps->GetGameObject()->Name() == "Splash(Clone)") copies.push_back(ps->GetTransform());
        ASSERT_EQ(static_cast<int>(copies.size()), c.spawned);
        for (engine::Transform* copy : copies) {
            EXPECT_NEAR(copy->Position().z, 1.0f, 1e-3f) << "at the intersection";
            EXPECT_NEAR(copy->Position().x, x, 1e-3f);
            EXPECT_NEAR(copy->Forward().z, -1.0f, 1e-3f) << "looking back at the particles";
            // Removed at once, so that the next case's search by name counts only its own copies.
            engine::Object::DestroyImmediate(copy->GetGameObject());
        }
    }
}

}  // namespace
}  // namespace Game
