#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace Voq {
class PointerEvents;
}

namespace Game {

/// The row of community-page buttons: a click opens the page in the device's browser.
class SocialButtons : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::PointerEvents> discordEvents, facebookEvents, twitterEvents;
    engine::Ref<engine::Animator> discordAnimator, facebookAnimator, twitterAnimator;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> hoverSFX, selectSFX;
    /// The three community pages; settings of the game, authored with the scene.
    std::string LinkToDiscord, LinkToFacebook, LinkToTwitter;

    bool IsActive() const { return true; }
    /// 1, 2 or 3 opens the first, second or third page; any other number does nothing.
    void OpenLink(int num);
    void hoverAnimation(engine::Animator* animator, bool flag);
    void playSelectSFX() { Play(selectSFX); }
    void playHoverSFX() { Play(hoverSFX); }

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(SocialButtons, discordEvents, facebookEvents, twitterEvents, discordAnimator, facebookAnimator,
                  twitterAnimator, audioSource, hoverSFX, selectSFX, LinkToDiscord, LinkToFacebook, LinkToTwitter)

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    struct Hooks {
        engine::Ref<Voq::PointerEvents> events;
        engine::SubscriptionId click = 0, enter = 0, exit = 0;
    };
    Hooks _hooks[3];
};

}  // namespace Game
