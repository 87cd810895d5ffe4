/*
 * Joins the registry's colliders while enabled and samples its position each frame for the
 * velocity estimate.
 */
#include "dreads/tools/DreadSphereCollider.h"

#include "dreads/stem/DreadRegistry.h"

namespace Game {

void DreadSphereCollider::OnCreated() {
    _velocityTracker.target = GetTransform();
    _velocityTracker.Init();
}

void DreadSphereCollider::OnEnabled() {
    if (auto* registry = DreadRegistry::Instance()) registry->RegisterCollider(this);
}

void DreadSphereCollider::OnDisabled() {
    if (auto* registry = DreadRegistry::Instance()) registry->DeregisterCollider(this);
    // Samples from before the pause must not mix with those taken after re-enabling.
    _velocityTracker.Reset();
}

void DreadSphereCollider::OnFrame() { _velocityTracker.TrackPosition(); }

}  // namespace Game
