/*
 * Runs one shared stretch step in the normal frame pass, the late pass or both, as two independent
 * flags choose; a missing end leaves the object untouched.
 */
#include "vr_samples/utilities/ScaleBetweenPoints.h"

#include "engine/core/Transform.h"

namespace Voq::Samples {

void ScaleBetweenPoints::OnFrame() {
    if (DoUpdate) doScale();
}

void ScaleBetweenPoints::OnLateFrame() {
    if (DoAfterUpdate) doScale();
}

void ScaleBetweenPoints::doScale() {
    const engine::Transform* begin = Begin.Get();
    const engine::Transform* end = End.Get();
    if (!begin || !end) return;
    engine::Transform* t = GetTransform();
    if (LookAtTarget) {
        t->SetPosition(begin->Position());
        t->LookAt(end->Position(), t->Up());
    }
    // Reads the current scale first so that x and y, the thickness, survive while z is replaced.
    engine::Vector3 scale = t->LocalScale();
    scale.z = engine::Vector3::Distance(begin->Position(), end->Position());
    t->SetLocalScale(scale);
    t->SetPosition((begin->Position() + end->Position()) * 0.5f);
}

}  // namespace Voq::Samples
