/*
 * Runs the rate-us button: a sound on hover, a sound and the store page on click. The object hides
 * itself at creation, so something else has to activate it; OnEnabled then turns attention on and
 * triggers the reward panel's animation. OnStarted subscribes to the pointer events and
 * OnDestroyed removes the same listeners.
 */
#include "vr_menus/settings/RatingEvents.h"

#include "core/shell/GlobalManager.h"
#include "engine/audio/AudioSource.h"
#include "vr_menus/widgets/ButtonFeedbacksConfig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game {

void RatingEvents::OnCreated() { GetGameObject()->SetActive(false); }

void RatingEvents::OnEnabled() {
    changeAttention(true);
    ToggleRewardPanel();
}

void RatingEvents::OnStarted() {
    _socialButtonHandler = GetComponentInParent<SocialButtonHandler>(true);
    changeAttention(true);
    ToggleRewardPanel();
    if (Voq::PointerEvents* events = ratingEvents.Get()) {
        _click = events->OnPointerClickEvent.AddListener([this](engine::PointerEventData*) {
            Play(selectSFX);
            openRatingLink();
        });
        _enter = events->OnPointerEnterEvent.AddListener([this](engine::PointerEventData*) { Play(hoverSFX); });
    }
}

void RatingEvents::OnDestroyed() {
    // The listeners hold this, and the event source may outlive the button.
    if (Voq::PointerEvents* events = ratingEvents.Get()) {
        events->OnPointerClickEvent.RemoveListener(_click);
        events->OnPointerEnterEvent.RemoveListener(_enter);
    }
}

void RatingEvents::ToggleRewardPanel() {
    if (engine::Animator* animator = rewardPanelAnimator.Get()) animator->SetTrigger("toggle");
}

void RatingEvents::hoverAnimation(bool flag) {
    // Icon and text are handled apart, so one without an animator does not stop the other.
    if (engine::Image* i = icon.Get())
        if (auto* animator = i->GetComponent<engine::Animator>()) animator->SetBool("Highlighted", flag);
    if (engine::GameObject* t = text.Get())
        if (auto* animator = t->GetComponent<engine::Animator>()) animator->SetBool("Highlighted", flag);
}

void RatingEvents::openRatingLink() {
    // Without a GlobalManager a click still plays its sound but opens nothing.
    if (GlobalManager* manager = GlobalManager::Instance())
        manager->GetPlatformEventWrapper().OpenThisAppInStore("game");
}

void RatingEvents::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    ButtonFeedbacksConfig::Play(audioSource.Get(), clip);
}

}  // namespace Game
