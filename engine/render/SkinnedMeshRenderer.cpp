/*
 * Deforms a rest mesh on the CPU by blending each vertex between the matrices of its weighted
 * bones. BakeMesh does this into a mesh the caller supplies; WorldBounds bakes into a temporary
 * one, and CollectDrawItems bakes into the cached _baked and passes it to AddMeshItems. No pose is
 * kept between calls, so a moved bone shows at the next bake, and a bounds query costs a full
 * skinning pass.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
    std::vector<Transform*> out;
    for (const auto& b : _bones) out.push_back(b.Get());
    return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    _bones.clear();
    for (Transform* b : bones) _bones.emplace_back(b);
}

// Clears out before reading the rest mesh, so out must not be that mesh. Without a mesh, out stays
// empty.
void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    out.Clear();
    if (IsNullOrDestroyed(_mesh)) return;
    const Mesh& rest = *_mesh;
    const auto& verts = rest.Vertices();
    const auto& normals = rest.Normals();
    std::vector<Vector3> posed(verts.size()), posedNormals(normals.size());
    // A weight count other than the vertex count, zero included, turns skinning off for the whole
    // mesh, which keeps _weights[v] in range.
    const bool skinned = _weights.size() == verts.size();
    const Matrix4x4 toLocal = GetTransform()->WorldToLocalMatrix();
    // Skin matrix of each bone: bone world x bind pose, then back into this renderer's space.
    std::vector<Matrix4x4> skin(_bones.size(), Matrix4x4::Identity());
    std::vector<bool> usable(_bones.size(), false);
    for (std::size_t b = 0; b < _bones.size(); ++b) {
        const Transform* bone = _bones[b].Get();
        if (!bone || b >= _bindPoses.size()) continue;
        // Applied right to left. With an identity bind pose and a bone 2 units along this
        // renderer's z, a vertex at z = 0 lands at z = 2.
        skin[b] = toLocal * bone->LocalToWorldMatrix() * _bindPoses[b];
        usable[b] = true;
    }
    for (std::size_t v = 0; v < verts.size(); ++v) {
        if (!skinned) {
            posed[v] = verts[v];
            if (v < normals.size()) posedNormals[v] = normals[v];
            continue;
        }
        Vector3 p = Vector3::Zero(), n = Vector3::Zero();
        for (int k = 0; k < 4; ++k) {
            const float w = _weights[v].weight[k];
            if (w == 0.0f) continue;
            const int b = _weights[v].boneIndex[k];
            const bool ok = b >= 0 && b < static_cast<int>(skin.size()) && usable[b];
            // Weights are used as given, not rescaled, so they must sum to 1 or the vertex is
            // pulled towards or away from the origin.
            p += (ok ? skin[b].MultiplyPoint3x4(verts[v]) : verts[v]) * w;
            if (v < normals.size()) n += (ok ? skin[b].MultiplyVector(normals[v]) : normals[v]) * w;
        }
        posed[v] = p;
        // Blending differently turned normals shortens the sum, so its length is restored here.
        if (v < normals.size()) posedNormals[v] = n.Normalized();
    }
    if (rest.GetIndexFormat() == IndexFormat::UInt32) out.SetIndexFormat(IndexFormat::UInt32);
    out.SetVertices(std::move(posed));
    out.SetNormals(std::move(posedNormals));
    for (int c = 0; c < Mesh::kMaxUVChannels; ++c) {
        if (rest.UVDimension(c) == 3)
            out.SetUVs(c, rest.GetUVs3(c));
        else if (rest.UVDimension(c) == 2)
            out.SetUVs(c, rest.GetUVs2(c));
    }
    out.SetColors(rest.Colors());
    out.SetSubMeshCount(rest.SubMeshCount());
    for (int s = 0; s < rest.SubMeshCount(); ++s) out.SetTriangles(rest.GetTriangles(s), s);
    out.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (IsNullOrDestroyed(_mesh)) return Renderer::WorldBounds();
    Mesh baked;
    BakeMesh(baked);
    const Bounds b = baked.GetBounds();
    return Bounds(GetTransform()->TransformPoint(b.center),
                  Vector3::Scale(b.extents * 2.0f, GetTransform()->LossyScale()));
}

void SkinnedMeshRenderer::CollectDrawItems(std::vector<DrawItem>& items) const {
    if (IsNullOrDestroyed(_mesh)) return;
    if (!_baked) _baked = std::make_shared<Mesh>(_mesh->Name() + " (Skinned)");
    BakeMesh(*_baked);
    AddMeshItems(*_baked, items);
}

}  // namespace engine
