#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshResources.h"

namespace Game {

class DreadRegistry;

/// The scalp mesh of a dread customer, on which stems are planted and to which
/// tips are glued. It answers the closest scalp point (with its normal) and ray
/// hits from its own triangle list, without the physics engine. The mesh is
/// read once at creation; later changes to it are not seen.
class DreadGrowSurface : public engine::MonoBehaviour {
public:
    /// One triangle's planes, precomputed so a ray test is two dot products per
    /// plane.
    struct IsectTriData {
        int idx0 = 0, idx1 = 0, idx2 = 0;
        engine::Vector3 n0;
        float d0 = 0.0f;
        engine::Vector3 n1;
        float d1 = 0.0f;
        engine::Vector3 n2;
        float d2 = 0.0f;

        /// values[idx0] (1 - u - v) + values[idx1] u + values[idx2] v.
        engine::Vector3 EvalBarycentricValue(std::span<const engine::Vector3> values, engine::Vector2 uv) const {
            return values[idx0] * (1.0f - uv.x - uv.y) + values[idx1] * uv.x + values[idx2] * uv.y;
        }
    };

    /// The scalp in the component's local space, with at least one triangle.
    std::shared_ptr<engine::Mesh> surfaceMesh;

    ENGINE_FIELDS(DreadGrowSurface, surfaceMesh)

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// The closest scalp point to a world point and the blended vertex normal
    /// there, both in world space.
    std::pair<engine::Vector3, engine::Vector3> EvalClosestPointOnSurface(engine::Vector3 point) const;
    /// Nearest hit along a world ray over every triangle (no distance range);
    /// false when none is hit.
    bool EvalMeshRaycast(const engine::Ray& ray, float& hitDist, engine::Vector3& hitPosition,
                         engine::Vector3& hitNormal) const;
    /// The same in local space.
    bool EvalMeshRaycastLocal(const engine::Ray& ray, float& hitDist, engine::Vector3& hitPosition,
                              engine::Vector3& hitNormal) const;

    /// Barycentric weights (v of b, w of c) of the point of triangle abc closest
    /// to p.
    static engine::Vector2 EvalClosestPointBarCordOnTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                                                             engine::Vector3 p);
    /// The point of triangle abc closest to p.
    static engine::Vector3 EvalClosestPointOnTriangle(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b,
                                                      engine::Vector3 c);
    /// Ray against one triangle's planes; hitUv are the weights of idx1 and idx2.
    static bool IsectTriangle(const IsectTriData& tri, const engine::Ray& ray, float& hitDist, engine::Vector2& hitUv);
    /// Plane data of every triangle; throws when the index count is not a
    /// multiple of three.
    static std::vector<IsectTriData> ComputeIsectTriDataArray(std::span<const int> triIndices,
                                                              std::span<const engine::Vector3> positions);
    static IsectTriData ComputeIsectTriData(std::span<const engine::Vector3> positions, int idx0, int idx1, int idx2);

private:
    std::vector<int> _meshIndices;
    std::vector<engine::Vector3> _meshVertices;
    std::vector<engine::Vector3> _meshNormals;
    std::vector<IsectTriData> _isectTriDataArray;
    engine::Ref<DreadRegistry> _dreadRegistry;
};

}  // namespace Game
