/*
 * Repeats the shaving clip while the razor is active and moving; Play and Stop set the flag that
 * OnFrame checks each frame.
 */
#include "mobile/tools/RazorSFX.h"

#include "engine/audio/AudioSource.h"

namespace Game::Mobile {

bool RazorSFX::IsPlaying() const {
    const engine::AudioSource* s = audioSource.Get();
    return s && s->IsPlaying();
}

void RazorSFX::OnStarted() {
    _velocityTracker.target = GetTransform();
    _velocityTracker.Init();
}

void RazorSFX::Play(bool resetVelocity) {
    Stop(resetVelocity);
    if (engine::AudioSource* s = audioSource.Get()) s->Play();
    _active = true;
}

void RazorSFX::Stop(bool resetVelocity) {
    if (resetVelocity) _velocityTracker.Reset();
    _active = false;
}

void RazorSFX::OnFrame() {
    if (!_active) return;
    // Tracked even while a clip plays, so the speed is up to date when the clip ends.
    _velocityTracker.TrackPosition();
    if (IsPlaying() || _velocityTracker.EvalVelocity().Magnitude() < 0.05f) return;
    if (engine::AudioSource* s = audioSource.Get()) s->Play();
}

}  // namespace Game::Mobile
