/*
 * Works once, at start, on pairs of colliders found at that moment, so a collider added to the
 * ragdoll later is not covered by this pass.
 */
#include "vr_samples/combat/RagdollHelper.h"

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Voq::Samples {

void RagdollHelper::OnStarted() {
    engine::GameObject* playerObject = engine::GameObject::FindWithTag("Player");
    if (!playerObject) {
        engine::Log::Error("RagdollHelper: the scene has no object tagged \"Player\"");
        return;
    }
    player = playerObject->GetTransform();
    engine::Collider* playerCollider = playerObject->GetComponentInChildren<engine::Collider>();
    // A player without a collider leaves no pair to ignore, so this ends quietly.
    if (!playerCollider) return;
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>())
        engine::Physics::IgnoreCollision(*c, *playerCollider, true);
}

}  // namespace Voq::Samples
