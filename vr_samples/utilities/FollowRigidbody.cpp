/*
 * Looks up its body once at start, then passes the target's position to it in each physics step;
 * rotation is left alone, and a missing body or target skips the move.
 */
#include "vr_samples/utilities/FollowRigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Voq::Samples {

void FollowRigidbody::OnStarted() { rigid = GetComponent<engine::Rigidbody>(); }

void FollowRigidbody::OnPhysicsStep() {
    engine::Rigidbody* body = rigid.Get();
    const engine::Transform* target = FollowTransform.Get();
    if (body && target) body->MovePosition(target->Position());
}

}  // namespace Voq::Samples
