/*
 * Sets the blades' animator flag and plays the matching sound; a snip closes now and opens one
 * frame later.
 */
#include "mobile/tools/ScissorsAnimator.h"

#include "core/utils/CoroutineUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"

namespace Game::Mobile {

void ScissorsAnimator::SetClosed(bool closed, bool playSfx) {
    if (engine::Animator* a = animator.Get()) a->SetBool("closeScissors", closed);
    if (!playSfx) return;
    if (engine::AudioSource* s = (closed ? closeSound : openSound).Get()) s->Play();
}

void ScissorsAnimator::CloseAndOpen(bool playSfx) {
    SetClosed(true, playSfx);
    // The close above applies either way; only the reopening needs an active object.
    if (!IsActiveAndEnabled()) return;
    CoroutineUtils::InvokeNextFrame(this, [this, playSfx] { SetClosed(false, playSfx); });
}

}  // namespace Game::Mobile
