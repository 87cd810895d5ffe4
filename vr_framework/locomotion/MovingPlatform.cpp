#include "vr_framework/locomotion/MovingPlatform.h"

#include "engine/core/Transform.h"

namespace Voq {

void MovingPlatform::OnStarted() {
    // The first frame's delta is measured from where the platform starts, not from the origin: a player standing
    // on it from the start must not be thrown by the platform's distance from the origin.
    previousPosition = GetTransform()->Position();
    previousRotation = GetTransform()->Rotation();
}

void MovingPlatform::OnFrame() {
    const engine::Transform* t = GetTransform();
    PositionDelta = t->Position() - previousPosition;
    RotationDelta = t->Rotation() * engine::Quaternion::Inverse(previousRotation);
    previousPosition = t->Position();
    previousRotation = t->Rotation();
}

}  // namespace Voq
