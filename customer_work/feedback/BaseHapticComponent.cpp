/*
 * Plays a haptic config on demand, on a repeating timer or on enabling; the variants all go
 * through the base Play.
 */
#include "customer_work/feedback/BaseHapticComponent.h"

#include "engine/core/Time.h"

namespace Game {

void BaseHapticComponent::Play() {
    if (hapticConfig) hapticConfig->Play();
}

void BaseHapticComponent::Stop() { HapticConfig::StopPlayback(); }

void ContinuousHapticComponent::Play() {
    BaseHapticComponent::Play();
    _isActive = true;
    _replayTimer = replayTime;
}

void ContinuousHapticComponent::Stop() {
    BaseHapticComponent::Stop();
    _isActive = false;
    _replayTimer = 0.0f;
}

void ContinuousHapticComponent::OnFrame() {
    if (!_isActive || _replayTimer <= 0.0f) return;
    _replayTimer -= engine::Time::DeltaTime();
    if (_replayTimer > 0.0f) return;
    // Restarts from the full period, dropping any overshoot: with 0.05 s and 20 ms frames, replays
    // come every third frame.
    _replayTimer = replayTime;
    BaseHapticComponent::Play();
}

void SingleHapticComponent::OnEnabled() {
    if (playOnEnable) Play();
}

}  // namespace Game
