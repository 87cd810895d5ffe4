#pragma once

#include "engine/content/JsonMapper.h"
#include "mobile/tools/GrabbableActiveTool.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Mobile {

/// The hair dryer: its size widens the particle cone (it has no brushes to size).
class HairDryerActiveTool final : public GrabbableActiveTool {
public:
    engine::Ref<engine::ParticleSystem> particles;

    void OnStarted() override;
    void ApplySize(float newSizeScale) override;

    ENGINE_FIELDS_WITH_BASE(HairDryerActiveTool, GrabbableActiveTool, particles)

private:
    float _originalShapeAngle = 0.0f;
};

}  // namespace Game::Mobile
