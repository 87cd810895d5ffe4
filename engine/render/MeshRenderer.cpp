#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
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
    if (IsNullOrDestroyed(mesh)) return Renderer::WorldBounds();
    const Bounds& b = mesh->GetBounds();
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    // Box of the transformed box: centre moves, extents grow by the absolute matrix.
    const Vector3 c = m.MultiplyPoint3x4(b.center), e = b.extents;
    const Vector3 ext(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                      std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                      std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    return Bounds(c, ext * 2.0f);
}

void MeshRenderer::CollectDrawItems(std::vector<DrawItem>& items) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const auto mesh = filter ? filter->SharedMesh() : nullptr;
    if (!IsNullOrDestroyed(mesh)) AddMeshItems(*mesh, items);
}

}  // namespace engine
