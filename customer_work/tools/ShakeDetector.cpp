/*
 * Samples the tracked velocity at intervals and compares each sample with the one before to find a
 * reversal.
 */
#include "customer_work/tools/ShakeDetector.h"

#include "engine/core/Time.h"

namespace Game {

void ShakeDetector::OnCreated() {
    velocityTracker.target = GetTransform();
    velocityTracker.Init();
}

void ShakeDetector::OnFrame() {
    velocityTracker.TrackPosition();
    const float now = engine::Time::Now();
    if (now - _lastUpdateTime <= updateInterval) return;
    _lastUpdateTime = now;
    const engine::Vector3 v = velocityTracker.EvalVelocity();
    // A negative dot product means a turn of more than 90 degrees. Only the new speed must reach
    // the threshold: (2, 0, 0) after (-0.5, 0, 0) gives -1 and fires at the default of 1.
    if (v.Magnitude() >= minSpeedThreshold && engine::Vector3::Dot(v, _prevVelocity) < 0.0f) onShake.Invoke();
    _prevVelocity = v;
}

}  // namespace Game
