/*
 * Narrows trigger entries down to objects that carry a character controller, then hands the
 * destination to the teleport component found on that object or above it.
 */
#include "vr_framework/locomotion/TeleportPlayerOnEnter.h"

#include "engine/physics/CharacterController.h"
#include "vr_framework/locomotion/PlayerTeleport.h"

namespace Voq {

void TeleportPlayerOnEnter::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* body = other.GetGameObject();
    if (!body->GetComponent<engine::CharacterController>()) return;
    PlayerTeleport* teleport = body->GetComponentInParent<PlayerTeleport>(true);
    // With no teleport component or no destination set, the entry has no effect.
    if (teleport && TeleportDestination) teleport->TeleportPlayerToTransform(TeleportDestination.Get());
}

}  // namespace Voq
