/*
 * Passes a trigger name on to the engine animator and does nothing when none is set.
 */
#include "mobile/ui/SessionProgressViewAnimator.h"

#include "engine/render/Animator.h"

namespace Game::Mobile::LevelInfo {

void SessionProgressViewAnimator::SetTrigger(std::string_view trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

}  // namespace Game::Mobile::LevelInfo
