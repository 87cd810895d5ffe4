#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

/// Holds the mesh a MeshRenderer draws (and painting and mesh colliders read).
class MeshFilter : public Component {
public:
    /// The shared mesh (null when none).
    std::shared_ptr<Mesh> SharedMesh() const { return _mesh; }
    /// Replaces the shared mesh.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        _instanced = false;
    }
    /// This object's own copy of the mesh, made on first access.
    std::shared_ptr<Mesh> GetMesh();

private:
    std::shared_ptr<Mesh> _mesh;
    bool _instanced = false;
};

}  // namespace engine
