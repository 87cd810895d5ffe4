#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

/// Collider shaped like a mesh: its convex hull when Convex, else the exact triangles (static or kinematic use).
/// Ray hits on a concave mesh collider carry the texture coordinate of the hit. Without a mesh of its own it takes
/// the mesh of the MeshFilter on its object when it is enabled (how authored content gives it one).
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    /// The mesh the shape is made from (shared with renderers).
    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    /// Sets the mesh; the shape is rebuilt from its current data.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    /// Whether the shape is the mesh's convex hull.
    bool Convex() const { return _convex; }
    /// Switches between hull and triangles.
    void SetConvex(bool convex);

    void OnEnabled() override;

protected:
    void DescribeShape(detail::ShapeDesc& out) const override;

private:
    std::shared_ptr<Mesh> _mesh;
    bool _convex = false;
};

}  // namespace engine
