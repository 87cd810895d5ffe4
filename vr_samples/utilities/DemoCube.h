#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Voq::Samples {

/// A demo cube that shows ActiveMaterial while clicked and HighlightMaterial while pointed at.
class DemoCube : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Material> HighlightMaterial;
    std::shared_ptr<engine::Material> ActiveMaterial;

    void SetActive();
    void SetInactive();
    void SetHovering();
    void ResetHovering();

    void OnStarted() override;

    ENGINE_FIELDS(DemoCube, HighlightMaterial, ActiveMaterial)

private:
    void UpdateMaterial();

    bool active = false;
    bool hovering = false;
    std::shared_ptr<engine::Material> initialMaterial;
    engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace Voq::Samples
