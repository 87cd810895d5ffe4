#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

class DreadRegistry;

/// Pushes the tips of the stems that pass through a sphere around it along its forward axis, at a fixed interval
/// (a hair dryer's air).
class DreadBlowEffector : public engine::MonoBehaviour {
public:
    float radius = 0.1f;       ///< metres
    float timeInterval = 0.1f;  ///< seconds between pushes
    float force = 4.0f;        ///< velocity added per push

    ENGINE_FIELDS(DreadBlowEffector, radius, timeInterval, force)

    /// Throws "DreadRegistry instance is not available." without a registry.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    float _timeTillNextPaint = -1.0f;
    engine::Ref<DreadRegistry> _dreadRegistry;
};

}  // namespace Game
