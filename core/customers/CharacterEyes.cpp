#include "core/customers/CharacterEyes.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/routine/Wait.h"

namespace Game {

void CharacterEyes::OnStarted() {
    _animator = GetGameObject()->GetComponent<engine::Animator>();
    if (dazedEyes) dazedEyes->SetActive(false);
}

void CharacterEyes::PlayIdleAnimation() {
    if (_animator) _animator->SetTrigger("Idle");
}

void CharacterEyes::Daze(bool) {
    if (!_dazePlaying) StartCoroutine(DazeRoutine());
}

void CharacterEyes::ToggleEyes(bool toggle) {
    for (auto& eye : defaultEyes)
        if (eye) eye->SetActive(toggle);
}

engine::Routine CharacterEyes::DazeRoutine() {
    _dazePlaying = true;
    ToggleEyes(false);
    if (dazedEyes) dazedEyes->SetActive(true);
    if (_animator) _animator->SetTrigger("sprayedEyes");
    co_await engine::Wait::Seconds(2.0f);
    ToggleEyes(true);
    if (dazedEyes) dazedEyes->SetActive(false);
    _dazePlaying = false;
}

}  // namespace Game
