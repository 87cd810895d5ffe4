/*
 * Passes one interactable state to both the button and its animator; either may be absent without
 * holding up the other.
 */
#include "mobile/tools/UndoButton.h"

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"

namespace Game::Mobile::UndoSystem {

void UndoButton::SetUndoButtonInteractable(bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(interactable ? ActiveTrigger : InactiveTrigger);
}

}  // namespace Game::Mobile::UndoSystem
