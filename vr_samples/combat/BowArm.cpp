/*
 * Turns the limb between two local rotations captured at start, driven by the bow's draw
 * percentage alone.
 */
#include "vr_samples/combat/BowArm.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "vr_samples/combat/Bow.h"

namespace Voq::Samples {

void BowArm::OnStarted() {
    engine::Transform* t = GetTransform();
    _startRotation = _endRotation = t->LocalRotation();
    const engine::Vector3 e = t->LocalEulerAngles();
    if (RotateX) _endRotation = engine::Quaternion::Euler(e.x + RotateDegrees, e.y, e.z);
    if (RotateZ) _endRotation = engine::Quaternion::Euler(e.x, e.y, e.z + RotateDegrees);
}

void BowArm::OnFrame() {
    const Bow* bow = BowItem.Get();
    if (!bow) return;
    engine::Transform* t = GetTransform();
    const float draw = bow->DrawPercent();
    const float step = Speed * engine::Time::DeltaTime();
    // At the defaults, 50 degrees per second covers the 10 degree bend in 0.2 s. Between 5 % and
    // the start percentage the limb turns back at the same speed, and at or below 5 % it snaps, so
    // it is straight right after a shot.
    if (draw >= BowPercentStart)
        t->SetLocalRotation(engine::Quaternion::RotateTowards(t->LocalRotation(), _endRotation, step));
    else if (draw > 5.0f)
        t->SetLocalRotation(engine::Quaternion::RotateTowards(t->LocalRotation(), _startRotation, step));
    else
        t->SetLocalRotation(_startRotation);
}

}  // namespace Voq::Samples
