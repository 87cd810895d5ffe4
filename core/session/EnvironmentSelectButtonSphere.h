#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
}

namespace Game {

/// The spinning globe of an environment button: idle, faster while its environment is the selected one, and a
/// burst of speed with a particle effect when it is picked. Speeds in degrees per second about its own y axis.
class EnvironmentSelectButtonSphere final : public engine::MonoBehaviour {
public:
    float idleRotationSpeed = 15.0f;
    float selectedRotationSpeed = 100.0f;
    float onSelectRotationSpeed = 1000.0f;
    float changeSpeedTime = 0.5f;  ///< seconds of the burst

    float RotationSpeed() const { return _rotationSpeed; }
    void SetRotationSpeed(float speed) { _rotationSpeed = speed; }
    /// The speed rises from its current value to onSelectRotationSpeed over changeSpeedTime (out-back), then settles
    /// at selectedRotationSpeed; the particle effect plays.
    void PlayOnSelect();
    /// selectedRotationSpeed or idleRotationSpeed.
    void SetSelected(bool isSelected, bool force);
    void CancelOnSelectAction();

    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override { CancelOnSelectAction(); }

    ENGINE_FIELDS(EnvironmentSelectButtonSphere, idleRotationSpeed, selectedRotationSpeed, onSelectRotationSpeed,
                  changeSpeedTime)

private:
    float _rotationSpeed = 0.0f;
    engine::Tween _tween;
    engine::Ref<engine::ParticleSystem> _particles;
};

}  // namespace Game
