/*
 * Collects the hand's non-trigger colliders at start and decides each frame, from the grabber's
 * state and the controller's grip and point amounts, whether they are all on or all off. While the
 * feature is disabled, the colliders keep their last state.
 */
#include "vr_framework/hands/HandCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Voq {

void HandCollision::OnStarted() {
    handColliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        if (!c->IsTrigger()) handColliders.emplace_back(c);
}

void HandCollision::OnFrame() {
    if (!EnableHandCollision) return;
    Grabber* grabber = HandGrabber.Get();
    HandController* control = HandControl.Get();
    const bool holding = grabber && grabber->HoldingItem();
    MakingFist = control && control->GripAmount > 0.9f && control->PointAmount < 0.1f;
    PointAmount = control ? control->PointAmount : 0.0f;
    GripAmount = control ? control->GripAmount : 0.0f;
    const bool pointing = control && control->PointAmount > 0.9f && control->GripAmount > 0.9f;
    const bool justDropped = grabber && engine::Time::Now() - grabber->LastDropTime < kAfterDropSeconds;
    bool on = false;
    // A recent drop, or holding without permission, overrides every reason to switch on, even
    // EnableCollisionOnAllPoses. Otherwise one matching reason is enough.
    if (!((holding && !EnableCollisionDuringGrab) || justDropped))
        on = (EnableCollisionDuringGrab && holding) || (EnableCollisionOnPoint && pointing) ||
             (EnableCollisionOnFist && MakingFist) || EnableCollisionOnAllPoses;
    // Only colliders whose state differs are written to.
    for (const auto& ref : handColliders)
        if (engine::Collider* c = ref.Get(); c && c->Enabled() != on) c->SetEnabled(on);
}

}  // namespace Voq
