#pragma once

#include "core/customers/BetterLooksPropsHolder.h"
#include "core/customers/CharacterBase.h"
#include "core/customers/Clipboard.h"
#include "core/utils/Cacheable.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Game {

class BackgroundSphere;
class CharacterRotation;
class Clipboard;

/// The customer who arrives with the brief and leaves with the result.
class StandingCharacter final : public CharacterBase {
public:
    static constexpr const char* IdleAnimationTrigger = "idle";
    static constexpr const char* ShowAnimationTrigger = "show";
    static constexpr const char* PreviewAnimationTrigger = "greeting";
    static constexpr const char* PromoteOfferParameter = "promote_offer";

    engine::Ref<Clipboard> clipboard;  ///< the customer's brief

    int PropsGroup() const override { return 2; }
    /// The base steps; a "NotAnimatedHeadCenter" child at the centre of the hair's bounds; the rotation off; the
    /// better-looks props holder among the children (inactive ones included).
    void Initialize() override;
    engine::Animator* GetAnimator() const;
    CharacterRotation* GetCharacterRotation() const;
    void ToggleCharacterRotation(bool enabled);
    /// The rotation's target, then the rotation on.
    void SetRotationTarget(engine::Transform* target);
    /// The scene manager's spawn effect at the customer's position; the background sphere plays the customer's
    /// appear sound when it has one.
    void ShowSpawnFx();
    /// Animator trigger "score_stars_{score}", or for 3 stars when extraStars > 0.
    void ShowStandUp(int score, int extraStars);
    void ShowStandupCreativeMode() { ShowStandUp(2, 0); }
    void PlayPreviewAnimation();
    void PlayIdleAnimation();
    /// Animator bool "promote_offer".
    void SetAnimPromoteOfferActive(bool active);
    void ShowClipboard() {}
    Clipboard* GetClipboard() const { return clipboard.Get(); }
    void SetClipboard(Clipboard* value) { clipboard = value; }
    engine::Transform* NotAnimatedHeadCenter() const { return _notAnimatedHeadCenter.Get(); }
    void SetNotAnimatedHeadCenter(engine::Transform* value) { _notAnimatedHeadCenter = value; }
    Game::BetterLooksPropsHolder* BetterLooksPropsHolder() const { return _betterLooksPropsHolder.Get(); }
    void SetBetterLooksPropsHolder(Game::BetterLooksPropsHolder* value) { _betterLooksPropsHolder = value; }

    ENGINE_FIELDS_WITH_BASE(StandingCharacter, CharacterBase, clipboard)

private:
    engine::Ref<engine::Transform> _notAnimatedHeadCenter;
    engine::Ref<Game::BetterLooksPropsHolder> _betterLooksPropsHolder;
};

/// Turns the standing customer about the world up axis (the phone edition drives it).
class CharacterRotation final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    float damping = 1.0f;
    float Damping() const { return damping; }
    void SetDamping(float value) { damping = value; }
    engine::Transform* Transform() const { return GetTransform(); }
    /// Turns the customer by angleDiff degrees about the world up axis.
    void Rotate(float angleDiff);
    /// Local rotation back to none.
    void ResetRotation();
    ENGINE_FIELDS(CharacterRotation, target, damping)
};

}  // namespace Game
