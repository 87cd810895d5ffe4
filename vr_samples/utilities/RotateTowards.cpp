/*
 * Limits each frame's turn to DeltaTime radians, so a 0.02 s frame turns at most 0.02 rad, then
 * builds the rotation from the new forward alone, without keeping the old roll.
 */
#include "vr_samples/utilities/RotateTowards.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Voq::Samples {

void RotateTowards::OnFrame() {
    const engine::Transform* target = TargetTransform.Get();
    if (!target) return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 direction = target->Position() - t->Position();
    const engine::Vector3 turned =
            engine::Vector3::RotateTowards(t->Forward(), direction, engine::Time::DeltaTime(), 0.0f);
    t->SetRotation(engine::Quaternion::LookRotation(turned));
}

}  // namespace Voq::Samples
