/*
 * Runs the same turn from the frame update, the late update or both, as the two switches say; with
 * both on, it turns twice a frame.
 */
#include "vr_samples/utilities/LookAtTransform.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Voq::Samples {

void LookAtTransform::OnFrame() {
    if (UseUpdate) lookAt();
}

void LookAtTransform::OnLateFrame() {
    if (UseAfterUpdate) lookAt();
}

void LookAtTransform::lookAt() {
    const engine::Transform* target = LookAt.Get();
    if (!target) return;
    engine::Transform* t = GetTransform();
    if (UseLerp) {
        const engine::Quaternion toward = engine::Quaternion::LookRotation(target->Position() - t->Position());
        // Each call covers a share of the remaining angle: a Speed of 20 at 1/60 s covers a third.
        t->SetRotation(engine::Quaternion::Slerp(t->Rotation(), toward, engine::Time::DeltaTime() * Speed));
    } else {
        t->LookAt(target->Position(), t->Forward());
    }
}

}  // namespace Voq::Samples
