/*
 * Looks from the touched collider up to its customer and reports both; colliders without a
 * customer are ignored.
 */
#include "customer_work/tools/CharacterBodyTrigger.h"

#include "core/customers/CharacterBase.h"
#include "engine/physics/Collider.h"

namespace Game {

void CharacterBodyTrigger::OnTriggerEnter(engine::Collider& other) {
    if (CharacterBase* character = other.GetComponentInParent<CharacterBase>()) onCollision.Invoke(character, &other);
}

}  // namespace Game
