/*
 * Copies the target's world position, and its rotation if asked, every frame; without a target the
 * object stays where it is.
 */
#include "vr_samples/utilities/FollowTransform.h"

#include "engine/core/Transform.h"

namespace Voq::Samples {

void FollowTransform::OnFrame() {
    const engine::Transform* target = FollowTarget.Get();
    if (!target) return;
    GetTransform()->SetPosition(target->Position());
    if (MatchRotation) GetTransform()->SetRotation(target->Rotation());
}

}  // namespace Voq::Samples
