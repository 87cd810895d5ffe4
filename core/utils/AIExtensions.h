#pragma once

namespace engine {
class NavMeshAgent;
}

namespace Quendal::Utils {

/// Small operations on navigation agents.
class AIExtensions {
public:
    /// The length of the agent's current path, corner to corner; false (and +infinity) when the agent is off the
    /// mesh, its path is still being computed or invalid (a partial path counts), or it has fewer than two corners.
    static bool GetPathRemainingDistance(const engine::NavMeshAgent& agent, float& distance);
};

}  // namespace Quendal::Utils
