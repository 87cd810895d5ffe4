/*
 * Gives a hair or eyebrow mesh a second, non-convex collider on a child object, sharing the mesh
 * of the collider already there.
 */
#include "core/scoring/HairAutoConcaveCollider.h"

#include "core/content/CharacterResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/MeshCollider.h"

namespace Game {

// There is no check for an existing child, so each call adds another one.
void HairAutoConcaveCollider::Init() {
    engine::GameObject* owner = GetGameObject();
    const auto* source = owner->GetComponent<engine::MeshCollider>();
    // Tested before anything is created, so a failed call leaves no empty child behind.
    if (!source || !source->SharedMesh()) {
        engine::Log::Warning("The hair mesh " + owner->Name() + " has no mesh collider to build a concave one from.");
        return;
    }
    engine::GameObject* child = engine::GameObject::Create(owner->Name() + "_ConcaveCollider", owner->GetTransform());
    // Any layer other than Eyebrows maps to HairConcave.
    child->SetLayer(owner->Layer() == Layers::Eyebrows ? Layers::EyebrowsConcave : Layers::HairConcave);
    engine::Transform* t = child->GetTransform();
    // An identity local transform makes the child's mesh coincide with the owner's.
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(engine::Vector3::One());
    auto* collider = child->AddComponent<engine::MeshCollider>();
    collider->SetConvex(false);
    collider->SetSharedMesh(source->SharedMesh());
}

}  // namespace Game
