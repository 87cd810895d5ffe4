#include "customer_work/feedback/IgnoreColliderGroup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game {

void IgnoreColliderGroup::OnStarted() {
    if ((ignoreColliderGroupType & static_cast<int>(IgnoreColliderGroupType::Surface)) == 0) return;
    auto* surface = engine::Object::FindObjectOfType<SurfaceColliderGroup>(true);
    if (!surface) return;
    const auto own = GetGameObject()->GetComponents<engine::Collider>();
    const auto others = surface->GetGameObject()->GetComponents<engine::Collider>();
    for (engine::Collider* a : own)
        for (engine::Collider* b : others) engine::Physics::IgnoreCollision(*a, *b, true);
}

void IgnorePlayerCollision::OnStarted() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
        if (auto* collider = player->GetComponent<engine::Collider>()) CollidersToIgnore.emplace_back(collider);
    IgnoreColliders::OnStarted();
}

}  // namespace Game
