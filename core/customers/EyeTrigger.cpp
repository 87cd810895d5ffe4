/*
 * Dazes the eyes found among the parents when a tagged collider touches the trigger from an
 * accepted side.
 */
#include "core/customers/EyeTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Game {

void EyeTrigger::OnStarted() { _characterEyes = GetGameObject()->GetComponentInParent<CharacterEyes>(true); }

void EyeTrigger::React(engine::Collider& other) {
    if (!_characterEyes || !other.GetGameObject()->CompareTag(ReactionTag)) return;
    // Left unnormalised, so the limit is a distance along forward: 0.05 behind passes, 0.1 does
    // not.
    const engine::Vector3 toOther = other.GetTransform()->Position() - GetTransform()->Position();
    if (PassesDirection(GetTransform()->Forward(), toOther)) _characterEyes->Daze(true);
}

}  // namespace Game
