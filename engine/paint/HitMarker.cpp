/*
 * Moves the target to each hit point or line end, and checks its own enabled state because the
 * dispatch calls receivers without looking at theirs; a target that no longer resolves is skipped.
 */
#include "engine/paint/HitMarker.h"

#include "engine/core/Transform.h"

namespace engine {

Transform* HitMarker::Target() const { return _target.Get(); }
void HitMarker::SetTarget(Transform* target) { _target = Ref<Transform>(target); }

void HitMarker::HandleHitPoint(bool, int, float, int, Vector3 position, Quaternion) {
    if (Transform* t = _target.Get(); t && IsActiveAndEnabled()) t->SetPosition(position);
}

void HitMarker::HandleHitLine(bool, int, float, int, Vector3, Vector3 endPosition, Quaternion, bool) {
    if (Transform* t = _target.Get(); t && IsActiveAndEnabled()) t->SetPosition(endPosition);
}

}  // namespace engine
