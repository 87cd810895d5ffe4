/*
 * Routes shared sounds through one source, so a new sound replaces the current one; a click's
 * haptic plays even when that source is missing.
 */
#include "customer_work/feedback/CommonAudioPlayer.h"

namespace Game {

void CommonAudioPlayer::PlayCommonSfx(std::shared_ptr<engine::AudioClip> clip) {
    engine::AudioSource* source = sfxPlayer.Get();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->Play();
}

void CommonAudioPlayer::PlayClick(bool playHaptic) {
    PlayCommonSfx(clickSfx);
    if (playHaptic && hapticConfigsSet && hapticConfigsSet->click) hapticConfigsSet->click->Play();
}

}  // namespace Game
