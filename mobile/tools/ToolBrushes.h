#pragma once

#include <utility>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class PaintDecal;
class PaintSphere;
}  // namespace engine

namespace Game::Mobile {

/// A phone tool's paint brushes, sized together with the tool.
class ToolBrushes final : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::PaintSphere>> spheres;  ///< empty: every sphere brush below
    std::vector<engine::Ref<engine::PaintDecal>> decals;    ///< empty: every decal brush below

    /// Once: takes the brushes below when none are listed and records their radii.
    void TryToInitialize();
    /// Every recorded brush's radius := its recorded radius x sizeScale.
    void SetSize(float sizeScale);
    void SetActive(bool active);
    void MoveToPoint(engine::Vector3 position, engine::Quaternion rotation);

    ENGINE_FIELDS(ToolBrushes, spheres, decals)

private:
    bool _initialized = false;
    std::vector<std::pair<engine::Ref<engine::PaintSphere>, float>> _sphereToDefaultSize;
    std::vector<std::pair<engine::Ref<engine::PaintDecal>, float>> _decalToDefaultSize;
};

}  // namespace Game::Mobile
