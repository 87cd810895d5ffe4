/*
 * Keeps the player's body matched to the tracked head. Each frame sizes the collider, places the
 * camera rig at its feet, records the head height for the next frame, moves the body under the
 * head and finally turns it. The rig and tracking space hang below the body and would be carried
 * along, so their world pose is saved before a move or turn and put back afterwards. Physics steps
 * measure the ground distance, which the grounded check reads later, and enforce the height band.
 * A character controller takes precedence over a rigid body nearly throughout; the height band
 * checks both.
 */
#include "vr_framework/locomotion/VoqPlayerController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/PlayerClimbing.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"

namespace Voq {

using engine::Vector3;

namespace {

/// The ground ray's measured length, rounded to the nearest thousandth (halves to even).
float RoundToThousandth(float metres) { return InputBridge::correctValue(metres); }

}  // namespace

// Without an input bridge the answer is false, so the body and camera use their no-headset
// heights.
bool VoqPlayerController::HeadsetActive() {
    const InputBridge* bridge = InputBridge::ExistingInstance();
    return bridge && bridge->HMDActive;
}

void VoqPlayerController::OnStarted() { FindReferences(); }

// Called from the start, frame and physics callbacks, so whichever comes first does the lookup. It
// runs once: a body component added later is not picked up, while the camera is looked for again
// each frame until found.
void VoqPlayerController::FindReferences() {
    if (_started) return;
    _started = true;
    engine::GameObject* self = GetGameObject();
    characterController = self->GetComponentInChildren<engine::CharacterController>(true);
    playerRigid = self->GetComponent<engine::Rigidbody>();
    playerCapsule = self->GetComponent<engine::CapsuleCollider>();
    smoothLocomotion = self->GetComponentInChildren<SmoothLocomotion>(true);
    playerClimbing = self->GetComponentInChildren<PlayerClimbing>(true);
    if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) {
        mainCamera = camera->GetTransform();
    }
    // The respawn point is taken from the object that actually moves, which may be a child of this
    // one.
    if (engine::CharacterController* cc = characterController.Get()) {
        _initialPosition = cc->GetTransform()->Position();
    } else if (engine::Rigidbody* rb = playerRigid.Get()) {
        _initialPosition = rb->GetTransform()->Position();
    } else {
        _initialPosition = GetTransform()->Position();
    }
}

void VoqPlayerController::OnFrame() {
    FindReferences();
    if (!mainCamera) {
        if (engine::Camera* camera = engine::Camera::Main()) mainCamera = camera->GetTransform();
    }

    PlayerClimbing* climbing = playerClimbing.Get();
    isClimbing = climbing && climbing->GrippingAtLeastOneClimbable();
    // The hook runs before the old state is overwritten, so an override can still compare the two
    // flags.
    if (isClimbing != wasClimbing) {
        OnClimbingChange();
        wasClimbing = isClimbing;
    }

    // Must come before the rig is placed, because the rig's height is computed from the collider's
    // centre and height. It works with the head height recorded in the previous frame.
    if (ResizeCharacterHeightWithCamera) UpdateCharacterHeight();
    UpdateCameraRigPosition();

    // Applied after the rig is placed, so that with resizing on the view follows the head-sized
    // body and not the climbing height. The climbing pointer cannot be null here, since the flag
    // is set only when it exists.
    if (isClimbing) {
        if (engine::CharacterController* cc = characterController.Get()) cc->SetHeight(climbing->ClimbingCapsuleHeight);
        if (playerRigid) {
            if (engine::CapsuleCollider* capsule = playerCapsule.Get())
                capsule->SetHeight(climbing->ClimbingCapsuleHeight);
        }
    }

    UpdateCameraHeight();
    CheckCharacterCollisionMove();
    if (RotateCharacterWithCamera) RotateTrackingSpaceToCamera();
}

// A respawn leaves the distance just measured in place until the next physics step.
void VoqPlayerController::OnPhysicsStep() {
    FindReferences();
    UpdateDistanceFromGround();
    CheckPlayerElevationRespawn();
}

// For example, a head at 0.5 m with offset -0.025 and skin 0.001 gives 0.474 m. With a headset
// that stands, being above the default minimum of 0.4; without one it is raised to 1 m. Before the
// first head reading the height is 0, so the lower bound applies.
void VoqPlayerController::UpdateCharacterHeight() {
    float lowest = MinimumCapsuleHeight;
    if (!HeadsetActive() && lowest < 1.0f) lowest = 1.0f;
    PlayerClimbing* climbing = playerClimbing.Get();
    if (engine::CharacterController* cc = characterController.Get()) {
        cc->SetHeight(engine::Mathf::Clamp(CharacterControllerYOffset + CameraHeight - cc->SkinWidth(), lowest,
                                           MaximumCapsuleHeight));
        if (climbing) {
            // While climbing, the controller keeps its centre and only the capsule, if there is
            // one, is reshaped.
            if (climbing->GrippingAtLeastOneClimbable()) {
                if (engine::CapsuleCollider* capsule = playerCapsule.Get()) {
                    capsule->SetHeight(climbing->ClimbingCapsuleHeight);
                    capsule->SetCenter(Vector3(0, 2.0f * climbing->ClimbingCapsuleCenter, 0));
                }
            } else {
                cc->SetCenter(Vector3(0, climbing->ClimbingCapsuleCenter, 0));
            }
        }
    } else if (playerRigid && playerCapsule) {
        engine::CapsuleCollider* capsule = playerCapsule.Get();
        const float height =
                engine::Mathf::Clamp(CameraHeight + CharacterControllerYOffset, lowest, MaximumCapsuleHeight);
        capsule->SetHeight(height);
        // The half height cancels out, so the capsule's bottom stays at twice the sphere radius
        // above the origin, 0.16 m by default, however tall the player is.
        capsule->SetCenter(Vector3(0, height / 2.0f + 2.0f * SphereColliderRadius, 0));
    }
}

// The centre minus half the height is the local height of the feet. For a rigid body with default
// values that is 0.16, so the rig sits at 0.135, or at 1.785 when the camera is lifted for a
// missing headset. The sideways position is kept.
void VoqPlayerController::UpdateCameraRigPosition() {
    float y = CharacterControllerYOffset;
    if (engine::CharacterController* cc = characterController.Get()) {
        y += cc->Center().y - cc->Height() / 2.0f;
    } else if (playerRigid && playerCapsule) {
        y += playerCapsule->Center().y - playerCapsule->Height() / 2.0f;
    }
    if (!HeadsetActive() && ElevateCameraIfNoHMDPresent) y += ElevateCameraHeight;
    if (engine::Transform* rig = CameraRig.Get()) {
        const Vector3 local = rig->LocalPosition();
        rig->SetLocalPosition(Vector3(local.x, y, local.z));
    }
}

// Without an eye anchor the last height stays in force.
void VoqPlayerController::UpdateCameraHeight() {
    if (engine::Transform* head = CenterEyeAnchor.Get()) CameraHeight = head->LocalPosition().y;
}

// With the rig at x = 0 and the head at 0.3, the body moves 0.3 and carries the rig with it;
// putting the rig back at 0 leaves the head at 0.3, now above the body, so the next offset is 0.
// If an obstacle stops the body short, the rest is tried again in the next frame.
void VoqPlayerController::CheckCharacterCollisionMove() {
    if (!MoveCharacterWithCamera) return;
    engine::Transform* head = CenterEyeAnchor ? CenterEyeAnchor.Get() : mainCamera.Get();
    if (!head) return;
    engine::Transform* rig = CameraRig.Get();
    const Vector3 rigPosition = rig ? rig->Position() : Vector3::Zero();
    const Vector3 headPosition = head->Position();
    Vector3 delta = headPosition - GetTransform()->Position();
    // The head is normally well above the body's origin, and that height must not lift the body.
    delta.y = 0.0f;
    // A head straight above the body ends here, so standing still causes no move and no move
    // events.
    if (delta.Magnitude() <= 0.0f) return;
    SmoothLocomotion* smooth = smoothLocomotion.Get();
    if (smooth && smooth->ControllerType == PlayerControllerType::CharacterController) {
        // Goes through the locomotion component and not straight to the controller, so that
        // listeners hear of moves made by walking about the room.
        smooth->MoveCharacter(delta);
    } else if (smooth && smooth->ControllerType == PlayerControllerType::Rigidbody) {
        CheckRigidbodyCapsuleMove(Vector3(headPosition.x, GetTransform()->Position().y, headPosition.z));
    } else if (engine::CharacterController* cc = characterController.Get()) {
        cc->Move(delta);
    }
    if (rig) rig->SetPosition(rigPosition);
}

// The body is placed at the target in one step, or not at all: there is no sliding along an
// obstacle. The cast looks upwards from the target over half the capsule's height, not along the
// way there, and only at the ground layers. While blocked, the attempt and its log message repeat
// each frame.
void VoqPlayerController::CheckRigidbodyCapsuleMove(Vector3 movePosition) {
    _lastTestedPosition = movePosition;
    const float reach = playerCapsule ? playerCapsule->Height() / 2.0f : 0.0f;
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(movePosition, 0.2f, GetTransform()->Up(), hit, reach, GroundedLayers,
                                    engine::QueryTriggerInteraction::Ignore)) {
        engine::Log::Info("The player's body is blocked by " +
                          (hit.collider ? hit.collider->GetGameObject()->Name() : std::string("a collider")));
        return;
    }
    GetTransform()->SetPosition(movePosition);
}

void VoqPlayerController::RotateTrackingSpaceToCamera() {
    engine::Transform* head = CenterEyeAnchor ? CenterEyeAnchor.Get() : mainCamera.Get();
    engine::Transform* space = TrackingSpace.Get();
    // Turning the body without putting the tracking space back would turn the view with it, every frame.
    if (!head || !space) return;
    // Only a controller or rigid body is turned; with neither, nothing rotates.
    engine::Transform* body = nullptr;
    if (engine::CharacterController* cc = characterController.Get()) {
        body = cc->GetTransform();
    } else if (engine::Rigidbody* rb = playerRigid.Get()) {
        body = rb->GetTransform();
    }
    if (!body) return;
    const Vector3 spacePosition = space->Position();
    const engine::Quaternion spaceRotation = space->Rotation();
    // The remainder keeps the sign of its input, so -90 becomes 270 after the correction. Pitch
    // and roll are left out, which keeps the body upright when the head tilts.
    float yaw = std::fmod(head->EulerAngles().y, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    body->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    space->SetPositionAndRotation(spacePosition, spaceRotation);
}

// The correction is the height of the feet relative to the ray's origin, negative when they are
// below it. With centre 0, height 1.674 and skin 0.001 it is -0.838, so ground found 0.845 below
// the origin is 0.007 below the feet.
void VoqPlayerController::UpdateDistanceFromGround() {
    Vector3 origin;
    float correction = 0.0f;
    engine::Transform* from = nullptr;
    if (engine::CharacterController* cc = characterController.Get()) {
        from = cc->GetTransform();
        origin = from->Position();
        correction = cc->Center().y - (cc->Height() / 2.0f + cc->SkinWidth());
    } else if (playerRigid && playerCapsule) {
        from = playerCapsule->GetTransform();
        origin = from->Position();
        correction = playerCapsule->Center().y - playerCapsule->Height() / 2.0f;
    } else {
        from = GetTransform();
        origin = from->Position();
        correction = -0.0875f;
    }
    engine::RaycastHit hit;
    // The ray follows the object's own down direction. Ground beyond its length counts as none,
    // and the very large value then stored keeps the distance test in IsGrounded false.
    if (!engine::Physics::Raycast(origin, -from->Up(), hit, kGroundRayLength, GroundedLayers,
                                  engine::QueryTriggerInteraction::Ignore)) {
        DistanceFromGround = kNoGround;
        return;
    }
    // Rounding comes before the offset is taken off, so an offset finer than a millimetre still
    // counts: 0.1 less 0.0995 leaves 0.0005, which the next line turns into 0. Feet below the
    // surface give a negative distance, which counts as grounded.
    float distance = RoundToThousandth((origin - hit.point).Magnitude() + correction) - DistanceFromGroundOffset;
    if (distance > -0.001f && distance < 0.001f) distance = 0.0f;
    DistanceFromGround = distance;
}

void VoqPlayerController::CheckPlayerElevationRespawn() {
    // Both limits at zero switch the check off.
    if (MinElevation == 0.0f && MaxElevation == 0.0f) return;
    auto respawn = [this](engine::Transform* body) {
        const float y = body->Position().y;
        // The limits themselves are still inside the band.
        if (y >= MinElevation && y <= MaxElevation) return;
        engine::Log::Info("Player out of bounds; Returning to initial position.");
        body->SetPosition(_initialPosition);
    };
    if (engine::CharacterController* cc = characterController.Get()) respawn(cc->GetTransform());
    if (engine::Rigidbody* rb = playerRigid.Get()) respawn(rb->GetTransform());
}

// Either source is enough. The measured distance dates from the last physics step, so it can lag
// behind a move made since; a rigid body has only that one.
bool VoqPlayerController::IsGrounded() {
    const engine::CharacterController* cc = characterController.Get();
    return (cc && cc->IsGrounded()) || DistanceFromGround <= kGroundedDistance;
}

}  // namespace Voq
