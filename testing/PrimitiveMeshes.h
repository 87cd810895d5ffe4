#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::test {

/// Square of side `size` in the XY plane centred on the origin, facing -z, uv = position / size + 0.5.
inline std::shared_ptr<Mesh> MakeQuadMesh(float size = 1.0f) {
    auto mesh = std::make_shared<Mesh>("Quad");
    const float h = size * 0.5f;
    mesh->SetVertices({{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

/// Three triangles: two whose texture areas overlap, lying apart in space, and one degenerate (all corners at one
/// point), for texel look-ups where several triangles claim a texel or none has an area.
inline std::shared_ptr<Mesh> MakeOverlappingUvMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(
            {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 1}, {6, 0, 1}, {5, 1, 1}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}});
    mesh->SetUV({{0.05f, 0.05f},
                 {0.9f, 0.1f},
                 {0.1f, 0.95f},
                 {0.3f, 0.3f},
                 {0.97f, 0.4f},
                 {0.4f, 0.99f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f}});
    mesh->SetTriangles({0, 1, 2, 3, 4, 5, 6, 7, 8});
    return mesh;
}

/// Point of the ideal sphere that MakeUvSphereMesh maps texture coordinate (u, v) to.
inline Vector3 UvSpherePoint(float u, float v, float radius) {
    const float theta = v * 3.14159265f, phi = u * 2.0f * 3.14159265f;
    return Vector3(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)) * radius;
}

/// Latitude-longitude sphere (2 x columns x rows triangles, seam duplicated), v from the south pole up.
inline std::shared_ptr<Mesh> MakeUvSphereMesh(int columns, int rows, float radius) {
    auto mesh = std::make_shared<Mesh>("UvSphere");
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            const float u = static_cast<float>(j) / columns, v = static_cast<float>(i) / rows;
            verts.push_back(UvSpherePoint(u, v, radius));
            uvs.emplace_back(u, v);
        }
    std::vector<int> tris;
    const int stride = columns + 1;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const int a = i * stride + j, b = a + 1, c = a + stride, d = c + 1;
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
    if (verts.size() > 65536) mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(verts));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(tris);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine::test
