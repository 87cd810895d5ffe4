#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

/// How far a computed path reaches.
enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

/// A path over the navigation mesh: its corners from the start to the end and how far it reaches.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

/// The state of an agent walking the navigation mesh. The engine bakes no navigation meshes; whatever
/// plans paths (game code, tests) places the agent and hands it its path.
class NavMeshAgent : public MonoBehaviour {
public:
    /// True while the agent stands on a navigation mesh.
    bool IsOnNavMesh() const { return _isOnNavMesh; }
    /// Places the agent on a navigation mesh or takes it off.
    void SetOnNavMesh(bool onNavMesh) { _isOnNavMesh = onNavMesh; }
    /// True while a requested path is still being computed.
    bool PathPending() const { return _pathPending; }
    /// Marks a path request as in progress; the next SetPath ends it.
    void SetPathPending(bool pending) { _pathPending = pending; }
    /// The status of the current path.
    NavMeshPathStatus PathStatus() const { return _path.status; }
    /// The current path.
    const NavMeshPath& Path() const { return _path; }
    /// Replaces the current path and ends any pending request.
    void SetPath(NavMeshPath path) {
        _path = std::move(path);
        _pathPending = false;
    }
    /// Drops the current path.
    void ResetPath() { _path = NavMeshPath{}; }

private:
    bool _isOnNavMesh = false;
    bool _pathPending = false;
    NavMeshPath _path;
};

}  // namespace engine
