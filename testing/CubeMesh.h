#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::test {

/// Unit cube centred on the origin: 24 vertices with flat face normals and a full 0..1 uv square per face,
/// wound clockwise as seen from outside (the front-face convention of the engine).
inline std::shared_ptr<Mesh> MakeCubeMesh(float size = 1.0f) {
    auto mesh = std::make_shared<Mesh>("Cube");
    const float h = size * 0.5f;
    struct Face {
        Vector3 normal, right, up;
    };
    // right x up points against the normal, so (0,0) (0,1) (1,0) runs clockwise seen from outside.
    const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (const Face& f : faces) {
        const int base = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            const float u = (corner & 1) ? 1.0f : 0.0f, v = (corner & 2) ? 1.0f : 0.0f;
            vertices.push_back((f.normal + f.right * (u * 2 - 1) + f.up * (v * 2 - 1)) * h);
            normals.push_back(f.normal);
            uvs.emplace_back(u, v);
        }
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine::test
