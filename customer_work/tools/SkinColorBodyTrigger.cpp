/*
 * Searches upwards from a touched collider for a customer, hands it to the subscribers and then
 * hides the tooltip; other colliders change nothing.
 */
#include "customer_work/tools/SkinColorBodyTrigger.h"

#include "core/customers/CharacterBase.h"
#include "engine/physics/Collider.h"

namespace Game {

void SkinColorBodyTrigger::OnTriggerEnter(engine::Collider& other) {
    CharacterBase* character = other.GetComponentInParent<CharacterBase>();
    if (!character) return;
    onTouchCharacter.Invoke(character);
    if (engine::GameObject* tip = tooltip.Get()) tip->SetActive(false);
}

}  // namespace Game
