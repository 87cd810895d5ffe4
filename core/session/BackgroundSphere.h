#pragma once

#include <memory>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Game {

class Character;
class ISessionEndEffects;

/// The animated backdrop that closes around the salon while a customer arrives, at the end of a session and during
/// an environment switch, and opens when play goes on; it carries the sounds of the session's big moments.
class BackgroundSphere : public engine::MonoBehaviour {
public:
    static constexpr const char* ShowTrigger = "Show";
    static constexpr const char* HideTrigger = "Hide";

    engine::Ref<engine::Animator> rootAnimator;           ///< with the triggers "Show" and "Hide"; its own when unset
    engine::Ref<engine::AudioSource> audioSource;         ///< the main sphere sound
    engine::Ref<engine::AudioSource> clappingSfx;         ///< applause
    engine::Ref<engine::AudioSource> emotionSfx;          ///< the customer's reaction
    engine::Ref<engine::AudioSource> newCustomerSfx;      ///< a customer arrives
    engine::Ref<engine::AudioSource> endSessionSfx;       ///< the fanfare
    engine::Ref<engine::AudioSource> characterAppearSfx;  ///< optional: the standing customer's arrival

    /// The sphere closes.
    void Show();
    /// The sphere opens.
    void Hide();
    /// Plays the arrival sound.
    void PlayNewCustomerSFX();
    /// Plays the main sound (a session starts).
    void OnStartGameSession() { PlaySFX(); }
    /// Plays the main sound.
    void PlaySFX();
    /// PlayScoreSFX.
    void ShowScore(int score, int extraStars) { PlayScoreSFX(score, extraStars); }
    /// The customer's reaction; applause and fanfare for 2 stars; the fanfare and the session-end effects for 3 stars
    /// or any extra stars; nothing more for 0 or 1 star without extras.
    void PlayScoreSFX(int score, int extraStars);
    /// The clip on characterAppearSfx, played; nothing without that source.
    void PlayCharacterAppearSfx(const std::shared_ptr<engine::AudioClip>& clip);
    // Kept for their callers (creative mode, special-event customers, the session's transitions); this sphere has
    // no creative-mode view, begin text or transition of its own, so they do nothing.
    void ShowCreativeMode(const Character*, bool) {}
    void HideSphere() {}
    void BeginSphere() {}
    void ShowTransitionToNewSession() {}
    void SetSessionBeginTextVisible(bool) {}
    void SetSessionBeginText(const std::string&) {}
    /// A routine that ends at once: the environment switch closes the sphere itself.
    engine::Routine HideForEnvironmentSwitch();
    /// The scene's session-end effects, found on first use (inactive ones included) and kept; null without any.
    ISessionEndEffects* SessionEndEffects();
    /// How many times the session-end effects were shown (the effects themselves are authored).
    int SessionEndEffectsShown() const { return _effectsShown; }

    void OnCreated() override;

    ENGINE_FIELDS(BackgroundSphere, rootAnimator, audioSource, clappingSfx, emotionSfx, newCustomerSfx, endSessionSfx,
                  characterAppearSfx)

private:
    int _effectsShown = 0;
    engine::Ref<ISessionEndEffects> _sessionEndEffects;
};

}  // namespace Game
