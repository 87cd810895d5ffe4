/*
 * Connects three pointer receivers to the links, sounds and hover highlights of a row of buttons.
 * OnStarted pairs receiver, animator and link number by position and keeps each subscription in
 * _hooks, from which OnDestroyed removes it. OpenLink turns the number into an address.
 */
#include "vr_menus/settings/SocialButtons.h"

#include "engine/audio/AudioSource.h"
#include "vr_menus/widgets/ButtonFeedbacksConfig.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Animator.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game {

void SocialButtons::OnCreated() { GetGameObject()->SetActive(true); }

void SocialButtons::OnStarted() {
    // Both arrays and OpenLink must keep the same order: index 1 takes facebookEvents and
    // facebookAnimator, and its num of 2 opens LinkToFacebook.
    const engine::Ref<Voq::PointerEvents> receivers[3] = {discordEvents, facebookEvents, twitterEvents};
    const engine::Ref<engine::Animator> animators[3] = {discordAnimator, facebookAnimator, twitterAnimator};
    for (int i = 0; i < 3; ++i) {
        Voq::PointerEvents* events = receivers[i].Get();
        // An unset receiver leaves its _hooks entry empty, which OnDestroyed then skips.
        if (!events) continue;
        engine::Ref<engine::Animator> animator = animators[i];
        const int num = i + 1;
        _hooks[i].events = events;
        // The number and the animator reference are captured by value, because these locals end
        // with each pass of the loop, before an event can use them.
        _hooks[i].click = events->OnPointerClickEvent.AddListener([this, num](engine::PointerEventData*) {
            OpenLink(num);
            playSelectSFX();
        });
        _hooks[i].enter = events->OnPointerEnterEvent.AddListener([this, animator](engine::PointerEventData*) {
            playHoverSFX();
            hoverAnimation(animator.Get(), true);
        });
        _hooks[i].exit = events->OnPointerExitEvent.AddListener(
                [this, animator](engine::PointerEventData*) { hoverAnimation(animator.Get(), false); });
    }
}

void SocialButtons::OnDestroyed() {
    // The listeners capture this object, so they have to come off the receivers before it goes.
    for (Hooks& h : _hooks) {
        if (Voq::PointerEvents* events = h.events.Get()) {
            events->OnPointerClickEvent.RemoveListener(h.click);
            events->OnPointerEnterEvent.RemoveListener(h.enter);
            events->OnPointerExitEvent.RemoveListener(h.exit);
        }
    }
}

void SocialButtons::OpenLink(int num) {
    const std::string* link = num == 1   ? &LinkToDiscord
                              : num == 2 ? &LinkToFacebook
                              : num == 3 ? &LinkToTwitter
                                         : nullptr;
    // An empty link opens nothing, but the click listener still plays the select sound.
    if (link && !link->empty()) engine::Application::OpenURL(*link);
}

void SocialButtons::hoverAnimation(engine::Animator* animator, bool flag) {
    if (animator) animator->SetBool("Highlighted", flag);
}

void SocialButtons::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    ButtonFeedbacksConfig::Play(audioSource.Get(), clip);
}

}  // namespace Game
