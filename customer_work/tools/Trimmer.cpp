/*
 * Maps the trimmer's trigger and release to its tip animation, buzz and motor sound. The parts are
 * looked up once at start, before the handlers are hooked, and each is optional: a missing one is
 * skipped while the others still react.
 */
#include "customer_work/tools/Trimmer.h"

namespace Game {

void Trimmer::OnStarted() {
    TakeEvents();
    _audioSource = GetComponentInChildren<engine::AudioSource>();
    _haptics = GetComponent<CustomHaptics>();
    _animator = GetComponentInChildren<engine::Animator>();
    // Handlers resolve this Ref on each event, so they do nothing once the trimmer is destroyed.
    engine::Ref<Trimmer> self(this);
    Hook(&Voq::GrabbableSceneEvents::onTriggerDown, [self] {
        if (auto* t = self.Get()) t->OnTriggerDown();
    });
    Hook(&Voq::GrabbableSceneEvents::onTriggerUp, [self] {
        if (auto* t = self.Get()) t->OnTriggerUp();
    });
    Hook(&Voq::GrabbableSceneEvents::onRelease, [self] {
        if (auto* t = self.Get()) t->OnRelease();
    });
}

void Trimmer::AnimateTip(bool working) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(WorkingParam, working);
}

void Trimmer::StopShaving() { AnimateTip(false); }

void Trimmer::SetHaptics(bool play) {
    CustomHaptics* haptics = _haptics.Get();
    if (!haptics) return;
    if (play)
        haptics->DoContinuousHaptic();
    else
        haptics->StopContinuousHaptic();
}

void Trimmer::SetAudio(engine::AudioSource* audio, bool play) {
    if (!audio) return;
    if (play)
        audio->Play();
    else
        audio->Stop();
}

void Trimmer::OnTriggerDown() {
    AnimateTip(true);
    SetHaptics(true);
    SetAudio(_audioSource.Get(), true);
}

void Trimmer::OnTriggerUp() {
    StopShaving();
    SetHaptics(false);
    SetAudio(_audioSource.Get(), false);
}

// Stops tip and sound even when the trigger is still down as the hand opens. After an earlier
// trigger up it only repeats the stop.
void Trimmer::OnRelease() {
    StopShaving();
    SetAudio(_audioSource.Get(), false);
}

}  // namespace Game
