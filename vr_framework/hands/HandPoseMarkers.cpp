/*
 * Finds the tips of a skeleton from parent and child links alone; null is no tip.
 */
#include "vr_framework/hands/HandPoseMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Voq {

bool SkeletonVisualizer::IsTipOfBone(engine::Transform* joint) const {
    return joint && joint->ChildCount() == 0 && joint != GetTransform() && joint->Parent() != GetTransform();
}

}  // namespace Voq
