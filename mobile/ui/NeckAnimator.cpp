/*
 * Eases the neck's local pitch toward its starting pitch plus an offset, while yaw and roll stay
 * as they currently are.
 */
#include "mobile/ui/NeckAnimator.h"

#include "engine/core/Transform.h"

namespace Game::Mobile {

void NeckAnimator::OnStarted() {
    // Runs once before the first offset is applied; recording the pose later would take an already
    // tilted neck as the default.
    _defaultLocalRot = GetTransform()->LocalRotation();
    _started = true;
}

engine::Quaternion NeckAnimator::LocalRot() const { return GetTransform()->LocalRotation(); }

void NeckAnimator::SetLocalRot(engine::Quaternion rotation) { GetTransform()->SetLocalRotation(rotation); }

engine::Vector3 NeckAnimator::ForwardOnHorizontalPlane() const {
    const engine::Vector3 flat = engine::Vector3::ProjectOnPlane(GetTransform()->Forward(), engine::Vector3::Up());
    return flat.Magnitude() > 0.00001f ? flat.Normalized() : engine::Vector3::Zero();
}

void NeckAnimator::ApplyOffset(float offset, float dt) {
    // Called before the first start (same frame as the grab): the current rotation is the default.
    if (!_started) OnStarted();
    const engine::Vector3 current = LocalRot().EulerAngles();
    const engine::Vector3 defaults = _defaultLocalRot.EulerAngles();
    // The offset is added to the stored pitch, not the current one, so repeated calls don't
    // accumulate: default 10 and offset 5 aim at 15 every frame.
    const engine::Quaternion target = engine::Quaternion::Euler(defaults.x + offset, current.y, current.z);
    // A dt of 0.02 gives a factor of 0.2, a fifth of the remaining turn.
    SetLocalRot(engine::Quaternion::Lerp(LocalRot(), target, dt * FollowSpeed));
}

}  // namespace Game::Mobile
