#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class Transform;

/// Up to four bones that move one vertex, weights summing to 1.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{1, 0, 0, 0};
};

/// Draws a mesh deformed by bones. The skinning data (weights per vertex, bind poses per bone) lives here
/// with the bones; BakeMesh writes the deformed mesh in this renderer's local space.
class SkinnedMeshRenderer : public Renderer {
public:
    /// The rest-pose mesh.
    std::shared_ptr<Mesh> SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    /// Bone transforms, indexed by BoneWeight::boneIndex.
    std::vector<Transform*> Bones() const;
    void SetBones(const std::vector<Transform*>& bones);
    /// Inverse of each bone's world matrix at bind time (in the mesh's space).
    const std::vector<Matrix4x4>& BindPoses() const { return _bindPoses; }
    void SetBindPoses(std::vector<Matrix4x4> poses) { _bindPoses = std::move(poses); }
    /// One weight record per vertex (empty: the mesh is drawn unskinned).
    const std::vector<BoneWeight>& BoneWeights() const { return _weights; }
    void SetBoneWeights(std::vector<BoneWeight> weights) { _weights = std::move(weights); }

    /// Writes the current deformed mesh into out (vertices, normals, uv, colours and triangles). A missing bone
    /// or bind pose leaves its share at the rest pose.
    void BakeMesh(Mesh& out) const;

    Bounds WorldBounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& items) const override;

private:
    std::shared_ptr<Mesh> _mesh;
    std::vector<Ref<Transform>> _bones;
    std::vector<Matrix4x4> _bindPoses;
    std::vector<BoneWeight> _weights;
    mutable std::shared_ptr<Mesh> _baked;  // drawn this frame
};

}  // namespace engine
