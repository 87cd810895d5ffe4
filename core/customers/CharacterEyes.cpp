/*
 * Runs the eyes' idle and daze animations. OnStarted looks up the animators and the squinting eyes
 * once; a daze then swaps the default eyes for the squinting ones, waits two seconds and swaps
 * them back, with _dazePlaying keeping a second daze from starting meanwhile.
 */
#include "core/customers/CharacterEyes.h"

#include "core/customers/SittingCharacter.h"
#include "core/scoring/Skin.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/routine/Wait.h"

namespace Game {

void CharacterEyes::OnStarted() {
    _animator = GetGameObject()->GetComponent<engine::Animator>();
    // Under a customer that is not sitting, or has no head skin, the mouth animator stays null and
    // the daze runs without the grimace.
    if (auto* customer = GetGameObject()->GetComponentInParent<SittingCharacter>(true);
        customer && customer->HeadSkin())
        _mouthAnimator = customer->HeadSkin()->GetGameObject()->GetComponent<engine::Animator>();
    if (dazedEyes) _squintingEyes = dazedEyes->GetComponent<SquintingEyes>();
    if (_squintingEyes) _squintingEyes->SetActive(false);
}

void CharacterEyes::PlayIdleAnimation() {
    if (_animator) _animator->SetTrigger("Idle");
}

void CharacterEyes::Daze(bool shouldCry) {
    // Tears are requested on every call, even during a running daze, which itself is neither
    // restarted nor extended.
    if (shouldCry && _squintingEyes) _squintingEyes->EmitTears();
    if (!_dazePlaying) StartCoroutine(DazeRoutine());
}

void CharacterEyes::ToggleEyes(bool toggle) {
    for (auto& eye : defaultEyes)
        if (eye) eye->SetActive(toggle);
}

engine::Routine CharacterEyes::DazeRoutine() {
    _dazePlaying = true;
    ToggleEyes(false);
    if (_mouthAnimator) _mouthAnimator->SetTrigger("sprayedEyes");
    if (_squintingEyes) _squintingEyes->SetActive(true);
    co_await engine::Wait::Seconds(2.0f);
    ToggleEyes(true);
    if (_squintingEyes) _squintingEyes->SetActive(false);
    _dazePlaying = false;
}

}  // namespace Game
