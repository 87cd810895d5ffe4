/*
 * Switches off physics collisions pair by pair between two sets of colliders. The own colliders
 * are gathered when the component starts, and the group lookup then walks that list, so the
 * gathering must come first and colliders added later are not covered.
 */
#include "customer_work/feedback/IgnoreColliderGroup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game {

void IgnoreColliderGroup::OnStarted() {
    _colliders.clear();
    for (engine::Collider* c : GetGameObject()->GetComponents<engine::Collider>()) _colliders.emplace_back(c);
    if (ignoreColliderGroupType & static_cast<int>(IgnoreColliderGroupType::Surface))
        IgnoreColliderGroupOfType<SurfaceColliderGroup>();
}

void IgnoreColliderGroup::IgnoreCollidersOf(engine::GameObject& other) {
    const auto others = other.GetComponents<engine::Collider>();
    for (const auto& own : _colliders)
        if (engine::Collider* a = own.Get())
            for (engine::Collider* b : others) engine::Physics::IgnoreCollision(*a, *b, true);
}

// The player's collider joins the list before the base start runs. Without a tagged object or a
// collider on it, the authored list stays as it is.
void IgnorePlayerCollision::OnStarted() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
        if (auto* collider = player->GetComponent<engine::Collider>()) CollidersToIgnore.emplace_back(collider);
    IgnoreColliders::OnStarted();
}

}  // namespace Game
