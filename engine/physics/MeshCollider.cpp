/*
 * Describes a collision shape made from a mesh, either as a convex hull or as its triangles. The
 * setters report changes through ShapeChanged, and DescribeShape reads the current fields.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::OnEnabled() {
    // Must come before Collider::OnEnabled, so that the borrowed mesh is in place when the base
    // class enables the collider.
    if (!_mesh)
        if (const MeshFilter* filter = GetComponent<MeshFilter>()) _mesh = filter->SharedMesh();
    Collider::OnEnabled();
}

void MeshCollider::SetConvex(bool convex) {
    if (_convex == convex) return;
    _convex = convex;
    ShapeChanged();
}

void MeshCollider::DescribeShape(detail::ShapeDesc& out) const {
    out.kind = _convex ? detail::ShapeDesc::Kind::ConvexMesh : detail::ShapeDesc::Kind::ConcaveMesh;
    if (_mesh && !_mesh->IsDestroyed())
        out.mesh = detail::PhysicsSystem::Get().MeshData(*_mesh);
    else
        out.mesh.reset();
}

}  // namespace engine
