/*
 * Samples the tool's velocity at every frame and, above the minimum speed, hands its unit
 * direction to the stems rooted inside the radius. The sampling comes before the early returns, so
 * slow frames are tracked too.
 */
#include "dreads/tools/DreadCombEffector.h"

#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "engine/core/Transform.h"

namespace Game {

void DreadCombEffector::OnCreated() {
    _velocityTracker.target = GetTransform();
    _velocityTracker.Init();
}

void DreadCombEffector::OnEnabled() { _velocityTracker.Reset(); }

void DreadCombEffector::OnFrame() {
    _velocityTracker.TrackPosition();
    const engine::Vector3 v = _velocityTracker.EvalVelocity();
    const float speed = v.Magnitude();
    if (speed < minSpeed) return;
    // Matters when minSpeed is about zero: a resting comb would otherwise divide by zero.
    const engine::Vector3 d = speed <= 0.00001f ? engine::Vector3::Zero() : v / speed;
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry) return;
    const engine::Vector3 at = GetTransform()->Position();
    bool applied = false;
    for (DreadStem* stem : registry->Stems()) {
        if ((stem->GetTransform()->Position() - at).SqrMagnitude() >= radius * radius) continue;
        stem->SetStemGrowDirection(d);
        applied = true;
    }
    if (applied) onAppliedToDread.Invoke();
}

}  // namespace Game
