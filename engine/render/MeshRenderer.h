#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& items) const override;
};

}  // namespace engine
