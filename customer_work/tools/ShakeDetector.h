#pragma once

#include "core/utils/VelocityTracker.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Vector3.h"

namespace Game {

/// Raises onShake when the object it sits on reverses direction at a speed of at least minSpeedThreshold,
/// sampled every updateInterval seconds of game time.
class ShakeDetector : public engine::MonoBehaviour {
public:
    float minSpeedThreshold = 1.0f;  ///< m/s
    float updateInterval = 0.1f;     ///< s
    engine::SerializedEvent<> onShake;

    ENGINE_FIELDS(ShakeDetector, minSpeedThreshold, updateInterval, onShake)

protected:
    void OnCreated() override;
    void OnEnabled() override { velocityTracker.Reset(); }
    void OnFrame() override;

private:
    VelocityTracker velocityTracker;
    engine::Vector3 _prevVelocity;
    float _lastUpdateTime = 0.0f;
};

}  // namespace Game
