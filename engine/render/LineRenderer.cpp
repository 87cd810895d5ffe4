/*
 * Turns a list of points into a flat ribbon mesh with two vertices per point and submits it as one
 * draw item. BakeMesh does all the geometry in world space and rewrites the mesh it is given.
 * WorldBounds bakes into a temporary mesh, while CollectDrawItems bakes into the cached _mesh,
 * because the draw item holds a raw pointer to it after the call returns.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

void LineRenderer::BakeMesh(Mesh& out, Vector3 viewDirection) const {
    out.Clear();
    std::vector<Vector3> points;
    for (const Vector3& p : _positions) points.push_back(_worldSpace ? p : GetTransform()->TransformPoint(p));
    // Closing the loop repeats the first point at the end, so three points become four and t
    // reaches 1 back at the start.
    if (_loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    std::vector<Vector3> verts;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> tris;
    const std::size_t n = points.size();
    const Vector3 facing = _alignment == LineAlignment::TransformZ ? GetTransform()->Forward() : viewDirection;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // The direction at a point runs from its previous to its next neighbour; the clamped
        // indices make the two ends use their single segment.
        const Vector3 along = (points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1]).Normalized();
        Vector3 side = Vector3::Cross(along, facing).Normalized();
        // A segment parallel to the facing direction has a zero cross product, so the up axis
        // stands in to give the ribbon a side.
        if (side == Vector3::Zero()) side = Vector3::Cross(along, Vector3::Up()).Normalized();
        const float width =
                _widthCurve.Keys().empty() ? _startWidth + (_endWidth - _startWidth) * t : _widthCurve.Evaluate(t);
        const float half = width * _widthMultiplier * 0.5f;
        const Color c = Color::Lerp(_startColor, _endColor, t);
        verts.push_back(points[i] - side * half);
        verts.push_back(points[i] + side * half);
        colors.insert(colors.end(), {c, c});
        uvs.emplace_back(t, 0.0f);
        uvs.emplace_back(t, 1.0f);
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1. For i = 1, a is 2 and the quad to the next
            // point is (2, 3, 4) and (3, 5, 4).
            const int a = static_cast<int>(2 * i);
            tris.insert(tris.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    // Must come before SetVertices, which throws for more than 65536 vertices on 16-bit indices;
    // 32769 points already give 65538.
    if (verts.size() > 65536) out.SetIndexFormat(IndexFormat::UInt32);
    out.SetVertices(std::move(verts));
    out.SetColors(std::move(colors));
    out.SetUV(std::move(uvs));
    out.SetTriangles(tris);
    out.RecalculateBounds();
}

Bounds LineRenderer::WorldBounds() const {
    Mesh mesh;
    BakeMesh(mesh, Vector3::Forward());
    return mesh.GetBounds();
}

void LineRenderer::CollectDrawItems(std::vector<DrawItem>& items) const {
    if (!_mesh) _mesh = std::make_shared<Mesh>("Line");
    const Camera* camera = Camera::Current();
    BakeMesh(*_mesh, camera ? camera->GetTransform()->Forward() : Vector3::Forward());
    if (_mesh->VertexCount() == 0 || SharedMaterials().empty() || IsNullOrDestroyed(SharedMaterial())) return;
    DrawItem item;
    item.mesh = _mesh.get();
    item.material = SharedMaterial().get();
    item.layer = GetGameObject()->Layer();
    item.sortingOrder = SortingOrder();
    items.push_back(item);  // already in world space: identity matrix
}

}  // namespace engine
