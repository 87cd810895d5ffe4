/*
 * Measures a navigation path by adding up its straight legs, after ruling out agents whose path
 * cannot be measured.
 */
#include "core/utils/AIExtensions.h"

#include <limits>

#include "engine/navigation/NavMeshAgent.h"

namespace Quendal::Utils {

bool AIExtensions::GetPathRemainingDistance(const engine::NavMeshAgent& agent, float& distance) {
    // Set before the checks, so that a refused path leaves infinity and compares as farther than
    // any finite distance.
    distance = std::numeric_limits<float>::infinity();
    const engine::NavMeshPath& path = agent.Path();
    if (!agent.IsOnNavMesh() || agent.PathPending() || path.status == engine::NavMeshPathStatus::PathInvalid ||
        path.corners.size() < 2)
        return false;
    float sum = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        sum += engine::Vector3::Distance(path.corners[i - 1], path.corners[i]);
    distance = sum;
    return true;
}

}  // namespace Quendal::Utils
