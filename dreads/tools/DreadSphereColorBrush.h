#pragma once

#include <functional>
#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialResources.h"

namespace engine {
class Material;
}

namespace Game {

class DreadStem;

/// A sphere brush for dread stems: every live stem passing through it gets the brush colour on the part inside.
class DreadSphereColorBrush : public engine::MonoBehaviour {
public:
    /// Template of the brush material; the brush paints with its own copy.
    std::shared_ptr<engine::Material> brushMaterialProto;
    float radius = 0.05f;  ///< metres
    /// The paint colour; its alpha is the strength of each dab.
    engine::Color color{1, 1, 1, 1};

    ENGINE_FIELDS(DreadSphereColorBrush, brushMaterialProto, radius, color)

    void OnCreated() override;
    void OnDestroyed() override;

    engine::Color Color() const { return color; }
    void SetColor(engine::Color value);
    /// One dab on every live stem.
    void PaintDreads() { PaintDreads(nullptr); }
    /// The same, calling onPainted with each stem painted.
    void PaintDreads(const std::function<void(DreadStem*)>& onPainted);
    /// Every live stem wholly in the brush colour.
    void FillAllDreads();
    const std::shared_ptr<engine::Material>& BrushMaterial() const { return _brushMaterial; }

private:
    std::shared_ptr<engine::Material> _brushMaterial;
};

}  // namespace Game
