#pragma once

// The contact search of trigger pairs between a convex shape and a triangle mesh. Engine-internal.

#include <memory>
#include <vector>

class btCollisionConfiguration;
class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;

namespace engine::detail {

/// A trigger only needs to know whether it overlaps a mesh, not where and how deep: the general search builds a full
/// contact manifold from every triangle under the trigger's bounds (a GJK and often an EPA run each), every step.
/// With this installed, a pair of a convex shape and a triangle mesh with a trigger on either side stops at the first
/// triangle that overlaps and records one contact point; pairs without a trigger keep the configuration's search.
/// "Overlaps" is as in the general search: the shapes with their collision margins touch or interpenetrate. A closed
/// mesh is a surface, so a trigger wholly inside it touches no triangle.
class TriggerMeshOverlap {
public:
    /// Routes the convex-against-triangle-mesh pairs of dispatcher (both orders) through the overlap test; config is
    /// the dispatcher's configuration, whose searches serve the pairs without a trigger. Both must outlive this.
    TriggerMeshOverlap(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
    ~TriggerMeshOverlap();
    TriggerMeshOverlap(const TriggerMeshOverlap&) = delete;
    TriggerMeshOverlap& operator=(const TriggerMeshOverlap&) = delete;

private:
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> _createFuncs;
};

}  // namespace engine::detail
