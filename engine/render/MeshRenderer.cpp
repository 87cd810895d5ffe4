/*
 * Gives a MeshFilter its private mesh copy on demand, and takes a MeshRenderer's world box and
 * draw items from the filter on the same object.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    // The flag makes this copy once; SetSharedMesh clears it, so a newly set mesh is copied again
    // on its next access.
    if (_mesh && !_instanced) {
        auto copy = std::make_shared<Mesh>(*_mesh);
        copy->SetName(_mesh->Name() + " Instance");
        _mesh = std::move(copy);
        _instanced = true;
    }
    return _mesh;
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const auto mesh = filter ? filter->SharedMesh() : nullptr;
    // Without a live mesh the base class decides the box.
    if (IsNullOrDestroyed(mesh)) return Renderer::WorldBounds();
    const Bounds& b = mesh->GetBounds();
    return Geometry::TransformBounds(b, GetTransform()->LocalToWorldMatrix());
}

void MeshRenderer::CollectDrawItems(std::vector<DrawItem>& items) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const auto mesh = filter ? filter->SharedMesh() : nullptr;
    if (!IsNullOrDestroyed(mesh)) AddMeshItems(*mesh, items);
}

}  // namespace engine
