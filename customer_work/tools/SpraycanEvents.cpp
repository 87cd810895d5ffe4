/*
 * Turns trigger and release events into one on/off switch for particles and sound; the audio
 * source is fetched before any handler can need it.
 */
#include "customer_work/tools/SpraycanEvents.h"

namespace Game {

void SpraycanEvents::OnStarted() {
    TakeEvents();
    audioSource = GetComponentInChildren<engine::AudioSource>();
    // The handlers hold a Ref instead of this, so one that outlives the component finds null.
    engine::Ref<SpraycanEvents> self(this);
    auto set = [self](bool on) {
        if (auto* s = self.Get()) {
            s->SetParticles(on);
            s->SetAudio(on);
        }
    };
    Hook(&Voq::GrabbableSceneEvents::onRelease, [set] { set(false); });
    Hook(&Voq::GrabbableSceneEvents::onTriggerDown, [set] { set(true); });
    Hook(&Voq::GrabbableSceneEvents::onTriggerUp, [set] { set(false); });
}

void SpraycanEvents::SetAudio(bool play) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (play)
        source->Play();
    else
        source->Stop();
}

}  // namespace Game
