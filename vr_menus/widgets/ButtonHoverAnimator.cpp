/*
 * Switches the animator's highlight bool on and off through one shared setter.
 */
#include "vr_menus/widgets/ButtonHoverAnimator.h"

#include "engine/render/Animator.h"

namespace Game {

void ButtonHoverAnimator::Play() { SetHighlighted(true); }
void ButtonHoverAnimator::Stop() { SetHighlighted(false); }

void ButtonHoverAnimator::SetHighlighted(bool on) {
    // Looked up on first use, and again while the ref is empty.
    if (!_animator) _animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(HighlightedParameter, on);
}

}  // namespace Game
