/*
 * Scales the brushes of a spray by how far the nozzle is from the surface. The distance at start
 * is the reference; each later hit divides the current distance by it and blends linearly between
 * the two sizes copied at start.
 */
#include "customer_work/tools/SpraySizeChange.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace Game {

float SpraySizeChange::CurrentDistance() const {
    const engine::Transform* a = startingPoint.Get();
    const engine::Transform* b = collisionPoint.Get();
    return a && b ? engine::Vector3::Distance(a->Position(), b->Position()) : 0.0f;
}

void SpraySizeChange::OnStarted() {
    maxDistance = CurrentDistance();
    // Every brush group (spheres and decals) runs between the same two sizes.
    _smallest = minSize;
    _largest = maxSize;
    if (engine::PaintSphere* smallest = smallestSphere.Get()) smallest->GetGameObject()->SetActive(false);
}

void SpraySizeChange::UpdateSize() {
    if (!IsActiveAndEnabled()) return;
    // With a start distance of 0.5 and now 0.25, t is 0.5 and the default sizes give 0.01 + 0.5 *
    // 0.05 = 0.035. A zero start distance cannot divide, so t becomes 1.
    const float t = maxDistance > 0.0f ? std::clamp(CurrentDistance() / maxDistance, 0.0f, 1.0f) : 1.0f;
    const float r = _smallest + t * (_largest - _smallest);
    _lastRadius = r;
    if (engine::PaintSphere* sphere = smallestSphere.Get()) sphere->SetRadius(r);
    if (engine::PaintDecal* decal = previewDecal.Get()) decal->SetRadius(r);
    for (auto& extra : extraDecals)
        if (engine::PaintDecal* decal = extra.decal.Get()) decal->SetRadius(r);
    if (engine::PaintSphere* sphere = largestSphere.Get()) sphere->SetRadius(r);
}

}  // namespace Game
