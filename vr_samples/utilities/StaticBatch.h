#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Material;
}

namespace Voq::Samples {

/// Merges the meshes of its children into one mesh on its own object at start, drawn with CombineMaterial; the
/// children's objects are switched off.
class StaticBatch : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Material> CombineMaterial;

    void OnStarted() override;

    ENGINE_FIELDS(StaticBatch, CombineMaterial)
};

}  // namespace Voq::Samples
