#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class MeshFilter;
class Transform;
}  // namespace engine

namespace Game {

class PathAutoEndPoints;
class PowerCordMesh;

/// The cable a corded tool trails: a chain of points under gravity (damped Verlet), pinned at the tool end and
/// optionally at the far end, held apart by distance constraints and above the floor, shown as a tube rebuilt
/// every frame. Its shape at start comes from the path of pathInfo, read once.
class PowerCord : public engine::MonoBehaviour {
public:
    int iterations = 5;        ///< constraint passes per physics step
    float gravity = 10.0f;     ///< metres per second squared
    float damping = 0.7f;      ///< share of the last step's motion kept
    engine::Ref<PathAutoEndPoints> pathInfo;
    int numPoints = 20;        ///< points of the chain; at least 2
    float meshThickness = 1.0f;  ///< tube radius, metres; twice the floor clearance
    engine::Ref<engine::MeshFilter> meshFilter;
    int cylinderResolution = 5;  ///< vertices per ring
    engine::Ref<engine::Transform> originAlignPoint;  ///< its forward is the direction the cable leaves the tool
    float originAlignDistance = 0.1f;  ///< metres
    int originAlignPoints = 2;
    bool attachLastPointToTransform = false;
    engine::Ref<engine::Transform> lastPointToTransform;
    bool pinStart = true;
    bool pinEnd = true;

    PowerCord();
    ~PowerCord() override;

    /// World positions of the chain (empty before start).
    const std::vector<engine::Vector3>& Points() const { return points; }
    /// The path's sampled length (0 before start) and the rest distance between neighbours, metres.
    float PathLength() const { return pathLength; }
    float PointSpacing() const { return pointSpacing; }
    /// The tube (null before start).
    const PowerCordMesh* Mesh() const { return mesh.get(); }

    void OnEnabled() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;

    ENGINE_FIELDS(PowerCord, iterations, gravity, damping, pathInfo, numPoints, meshThickness, meshFilter,
                  cylinderResolution, originAlignPoint, originAlignDistance, originAlignPoints,
                  attachLastPointToTransform, lastPointToTransform, pinStart, pinEnd)

private:
    void StartCable();
    void Simulate(float dt);
    void FloorConstraint();
    void ConnectionConstraint();
    bool IsPinned(int i) const;

    bool _started = false;
    float pathLength = 0.0f;
    float pointSpacing = 0.0f;
    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> pointsOld;
    std::unique_ptr<PowerCordMesh> mesh;
};

}  // namespace Game
