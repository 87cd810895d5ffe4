/*
 * Drives the standing customer's animator, spawn effects and rotation component. Initialize runs
 * first: it creates the head centre and finds the props holder that the accessors hand out. The
 * animation methods look the animator up on each call and do nothing when there is none, and the
 * rotation methods treat a missing CharacterRotation the same way.
 */
#include "core/customers/StandingCharacter.h"

#include "core/content/Character.h"
#include "core/customers/BetterLooksPropsHolder.h"
#include "core/scoring/Hair.h"
#include "core/session/BackgroundSphere.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

namespace Game {

void StandingCharacter::Initialize() {
    CharacterBase::Initialize();
    auto* center = engine::GameObject::Create("NotAnimatedHeadCenter", GetTransform());
    // Placed once under the customer's own transform, so the point follows the customer but not
    // later movement of the hair within it.
    if (headHair) center->GetTransform()->SetPosition(headHair->Bounds().center);
    _notAnimatedHeadCenter = center->GetTransform();
    ToggleCharacterRotation(false);
    _betterLooksPropsHolder = GetGameObject()->GetComponentInChildren<Game::BetterLooksPropsHolder>(true);
}

engine::Animator* StandingCharacter::GetAnimator() const {
    return GetGameObject()->GetComponentInChildren<engine::Animator>(true);
}

CharacterRotation* StandingCharacter::GetCharacterRotation() const {
    return GetGameObject()->GetComponent<CharacterRotation>();
}

void StandingCharacter::ToggleCharacterRotation(bool enabled) {
    if (auto* rotation = GetCharacterRotation()) rotation->SetEnabled(enabled);
}

void StandingCharacter::SetRotationTarget(engine::Transform* rotationTarget) {
    if (auto* rotation = GetCharacterRotation()) {
        // The target is set before the component is enabled, so rotation never starts on an old
        // target.
        rotation->target = rotationTarget;
        rotation->SetEnabled(true);
    }
}

void StandingCharacter::ShowSpawnFx() {
    auto* manager = GameManager::Instance();
    if (!manager) return;
    if (manager->spawnFX)
        engine::Object::Instantiate(manager->spawnFX.Get(), GetTransform()->Position(), engine::Quaternion::Identity());
    const auto character = manager->CurrentCharacter();
    if (BackgroundSphere* sphere = manager->GetBackgroundSphere(); sphere && character && character->appearSFX)
        sphere->PlayCharacterAppearSfx(character->appearSFX);
}

void StandingCharacter::ShowStandUp(int score, int extraStars) {
    // Any positive extraStars overrides the score: score 1 with 2 extra stars fires
    // "score_stars_3", score 2 with none fires "score_stars_2".
    if (auto* animator = GetAnimator())
        animator->SetTrigger("score_stars_" + std::to_string(extraStars > 0 ? 3 : score));
}

void StandingCharacter::PlayPreviewAnimation() {
    if (auto* animator = GetAnimator()) animator->SetTrigger(PreviewAnimationTrigger);
}

void StandingCharacter::PlayIdleAnimation() {
    if (auto* animator = GetAnimator()) animator->SetTrigger(IdleAnimationTrigger);
}

void StandingCharacter::SetAnimPromoteOfferActive(bool active) {
    if (auto* animator = GetAnimator()) animator->SetBool(PromoteOfferParameter, active);
}

void CharacterRotation::Rotate(float angleDiff) {
    // The new turn multiplies from the left, which applies it in world space after the current
    // rotation; a leaning customer still turns about the vertical.
    GetTransform()->SetRotation(engine::Quaternion::AngleAxis(angleDiff, engine::Vector3::Up()) *
                                GetTransform()->Rotation());
}

void CharacterRotation::ResetRotation() { GetTransform()->SetLocalRotation(engine::Quaternion::Identity()); }

}  // namespace Game
