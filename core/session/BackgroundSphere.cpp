#include "core/session/BackgroundSphere.h"

#include "core/session/ISessionEndEffects.h"

#include "core/content/Character.h"
#include "core/session/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace Game {

void BackgroundSphere::OnCreated() {
    if (!rootAnimator) rootAnimator = GetGameObject()->GetComponent<engine::Animator>();
}

// The latest call wins: a pending trigger of the other way is dropped, so a Show and a Hide in one frame (or a Hide
// while the sphere still closes) never leave a stale trigger that would turn the sphere back later.
void BackgroundSphere::Show() {
    if (!rootAnimator) return;
    rootAnimator->ResetTrigger(HideTrigger);
    rootAnimator->SetTrigger(ShowTrigger);
}

void BackgroundSphere::Hide() {
    if (!rootAnimator) return;
    rootAnimator->ResetTrigger(ShowTrigger);
    rootAnimator->SetTrigger(HideTrigger);
}

void BackgroundSphere::PlayNewCustomerSFX() {
    if (newCustomerSfx) newCustomerSfx->Play();
}

void BackgroundSphere::PlaySFX() {
    if (audioSource) audioSource->Play();
}

void BackgroundSphere::PlayScoreSFX(int score, int extraStars) {
    // The reaction clip is the customer type's; the customer assets carry none yet, so only the pitch is set.
    if (auto* manager = GameManager::Instance(); manager && emotionSfx) {
        if (auto character = manager->CurrentCharacter()) emotionSfx->SetPitch(character->Pitch());
    }
    if (score == 2) {
        if (clappingSfx) clappingSfx->Play();
        if (endSessionSfx) endSessionSfx->Play();
    } else {
        if (score <= 1 && extraStars <= 0) return;
        if (endSessionSfx) endSessionSfx->Play();
    }
    if (score > 2 || extraStars > 0) {
        ++_effectsShown;
        if (ISessionEndEffects* effects = SessionEndEffects()) effects->Show();
    }
}

ISessionEndEffects* BackgroundSphere::SessionEndEffects() {
    if (!_sessionEndEffects) _sessionEndEffects = engine::Object::FindObjectOfType<ISessionEndEffects>(true);
    return _sessionEndEffects.Get();
}

engine::Routine BackgroundSphere::HideForEnvironmentSwitch() { co_return; }

void BackgroundSphere::PlayCharacterAppearSfx(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!characterAppearSfx) return;
    characterAppearSfx->SetClip(clip);
    characterAppearSfx->Play();
}

}  // namespace Game
