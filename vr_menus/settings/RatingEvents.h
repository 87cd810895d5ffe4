/*
 * Declares the rate-us button as a component whose parts are optional scene references. Clicks and
 * hovers arrive from ratingEvents through listeners held by id, and sounds go to the given
 * audioSource.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "vr_menus/settings/SocialButtonHandler.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
}  // namespace engine

namespace Voq {
class PointerEvents;
}

namespace Game {

/// The rate-us button: opens the game's page in the platform store.
class RatingEvents : public engine::MonoBehaviour {
public:
    // The listeners are attached once, in OnStarted, so a source assigned later gets none.
    engine::Ref<Voq::PointerEvents> ratingEvents;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> hoverSFX, selectSFX;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> text;
    // Receives the toggle trigger on each enabling and once more in OnStarted.
    engine::Ref<engine::Animator> rewardPanelAnimator;

    bool IsActive() const { return false; }
    /// Whether the attention effect of the icon and the text is on.
    bool AttentionOn() const { return _attention; }
    // Called with true by OnEnabled and OnStarted.
    void changeAttention(bool flag) { _attention = flag; }
    void hoverAnimation(bool flag);
    void openRatingLink();

    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(RatingEvents, ratingEvents, audioSource, hoverSFX, selectSFX, icon, text, rewardPanelAnimator)

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void ToggleRewardPanel();
    engine::Ref<SocialButtonHandler> _socialButtonHandler;
    // Both stay 0 when ratingEvents is empty at start.
    engine::SubscriptionId _click = 0, _enter = 0;
    bool _attention = false;
};

}  // namespace Game
