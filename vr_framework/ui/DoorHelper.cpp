/*
 * Derives a door's opening angle from its local rotation each frame and lets that angle drive
 * sounds, snapping shut and locking. The handle's turn is measured before the bolt and the lock
 * state, which both use it in the same frame. The two sound flags carry state between frames so
 * that a door resting near a threshold does not repeat its sounds.
 */
#include "vr_framework/ui/DoorHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "vr_framework/grab/VRUtils.h"

namespace Voq {

void DoorHelper::OnStarted() {
    hinge = GetComponent<engine::HingeJoint>();
    rigid = GetComponent<engine::Rigidbody>();
    // The bolt is placed relative to this start value each frame, so its movement does not add up.
    if (DoorLockTransform) initialLockPosition = DoorLockTransform->LocalPosition().x;
}

void DoorHelper::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    VRUtils::Instance()->PlaySpatialClipAt(clip, GetTransform()->Position(), 1.0f, 1.0f, 0.0f);
}

void DoorHelper::OnFrame() {
    engine::Rigidbody* body = rigid.Get();
    AngularVelocity = body ? body->AngularVelocity().Magnitude() : 0.0f;
    // The floor makes the angle a whole number: a rotation of 180.9 gives 0 and 179.5 gives 1.
    // Below 1 therefore means 180 up to 181 degrees, and below 2 means 179 up to 182.
    angle = std::fabs(std::floor(GetTransform()->LocalEulerAngles().y) - 180.0f);

    if (angle > 10.0f && !playedOpenSound) {
        Play(DoorOpenSound);
        playedOpenSound = true;
    }
    if (angle > 30.0f) readyToPlayCloseSound = true;
    if (angle < 2.0f && playedOpenSound) playedOpenSound = false;
    if (angle < 1.0f && AngularVelocity <= AngularVelocitySnapDoor && body)
        body->SetAngularVelocity(engine::Vector3::Zero());
    if (readyToPlayCloseSound && angle < 2.0f) {
        Play(DoorCloseSound);
        readyToPlayCloseSound = false;
    }

    // The handle rests at 270 degrees, so 240 counts as a turn of 30; the direction does not
    // matter.
    if (HandleFollower) DegreesTurned = std::fabs(HandleFollower->LocalEulerAngles().y - 270.0f);

    if (engine::Transform* lock = DoorLockTransform.Get()) {
        // The bolt is drawn in proportion to the handle's turn and fully from kFullLockTurn on (also for a handle
        // turned past any limit, where a ratio t / (55 - t) would divide by zero and flip the bolt back in).
        ratio = std::clamp(DegreesTurned / kFullLockTurn, 0.0f, 1.0f);
        engine::Vector3 p = lock->LocalPosition();
        // A turn of 11 degrees gives a ratio of 0.4 and draws the bolt by 0.01.
        p.x = initialLockPosition - kLockTravel * ratio;
        lock->SetLocalPosition(p);
    }

    if (RequireHandleTurnToOpen) handleLocked = DegreesTurned < DegreesTurnToOpen;

    if (!body) return;
    const auto mode = body->GetCollisionDetectionMode();
    // As the angle is whole, this holds only at exactly 0, so a locked door that is still open
    // keeps moving until it shuts.
    if (angle < 0.02f && (handleLocked || DoorIsLocked)) {
        if (mode == engine::CollisionDetectionMode::Continuous ||
            mode == engine::CollisionDetectionMode::ContinuousDynamic)
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        if (!body->IsKinematic()) body->SetIsKinematic(true);
    } else {
        // A door that was set to Continuous comes back from the lock as ContinuousDynamic, since
        // the earlier mode is not stored.
        if (mode == engine::CollisionDetectionMode::ContinuousSpeculative)
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        if (body->IsKinematic()) body->SetIsKinematic(false);
    }
}

}  // namespace Voq
