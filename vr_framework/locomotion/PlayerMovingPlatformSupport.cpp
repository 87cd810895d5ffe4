/*
 * Measures the ground below the player each physics step and uses the latest measurement each
 * frame to decide whether a platform carries the body. UpdateDistanceFromGround stores the
 * collider and the distance; CheckMovingPlatform reads both, refreshes the cached platform, then
 * moves the body by the platform's delta, parents it or, once it is off, puts it back under its
 * starting parent. OnStarted has to run first, because it records that parent and finds the
 * controller.
 */
#include "vr_framework/locomotion/PlayerMovingPlatformSupport.h"

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/MovingPlatform.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

using engine::Vector3;

void PlayerMovingPlatformSupport::OnStarted() {
    engine::GameObject* self = GetGameObject();
    smoothLocomotion = self->GetComponentInChildren<SmoothLocomotion>(true);
    characterController = self->GetComponentInChildren<engine::CharacterController>(true);
    _initialCharacterParent = GetTransform()->Parent();
}

void PlayerMovingPlatformSupport::UpdateDistanceFromGround() {
    engine::Transform* from = GetTransform();
    float correction = 0.0f;
    if (engine::CharacterController* cc = characterController.Get()) {
        from = cc->GetTransform();
        // The ray starts at the controller's position, so this removes the stretch down to its
        // feet. With centre y 0, height 1.8 and skin 0.08 it is -0.98, and a hit 1.0 m down leaves
        // 0.02 m.
        correction = cc->Center().y - (cc->Height() / 2.0f + cc->SkinWidth());
    }
    const Vector3 origin = from->Position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, -from->Up(), hit, VoqPlayerController::kGroundRayLength, GroundedLayers,
                                  engine::QueryTriggerInteraction::Ignore)) {
        groundHit = nullptr;
        DistanceFromGround = kNoGround;
        return;
    }
    groundHit = hit.collider;
    DistanceFromGround = InputBridge::correctValue((origin - hit.point).Magnitude() + correction);
}

void PlayerMovingPlatformSupport::UpdateCurrentPlatform() {
    engine::Collider* hit = groundHit.Get();
    engine::GameObject* object = hit ? hit->GetGameObject() : nullptr;
    // The component lookup runs only when the ground object changes; until then the cached answer
    // stands, including null for ordinary ground.
    if (object == _lastHitObject.Get()) return;
    _lastHitObject = object;
    _currentPlatform = object ? object->GetComponent<MovingPlatform>() : nullptr;
}

engine::Transform* PlayerMovingPlatformSupport::CarriedBody() const {
    if (engine::CharacterController* cc = characterController.Get()) return cc->GetTransform();
    return GetTransform();
}

void PlayerMovingPlatformSupport::CheckMovingPlatform() {
    const bool closeGround = groundHit && DistanceFromGround < kOnPlatformDistance;
    if (closeGround) UpdateCurrentPlatform();
    SmoothLocomotion* smooth = smoothLocomotion.Get();
    const bool rigidRig = smooth && smooth->ControllerType == PlayerControllerType::Rigidbody;

    // Ordinary ground close below leaves _currentPlatform null, so it goes on to the leaving steps
    // just as no ground does.
    if (MovingPlatform* platform = closeGround ? _currentPlatform.Get() : nullptr) {
        if (platform->MovementMethod == MovingPlatformMethod::PositionDifference &&
            platform->PositionDelta != Vector3::Zero()) {
            // A rigid-body rig matches neither branch, so it stands on the platform without being
            // moved by its delta.
            if (smooth && !rigidRig) {
                smooth->MoveCharacter(platform->PositionDelta);
            } else if (!smooth) {
                if (engine::CharacterController* cc = characterController.Get()) cc->Move(platform->PositionDelta);
            }
        } else if (platform->MovementMethod == MovingPlatformMethod::ParentToPlatform) {
            engine::Transform* body =
                    characterController ? characterController->GetTransform() : (rigidRig ? GetTransform() : nullptr);
            engine::Collider* hit = groundHit.Get();
            if (body && hit && body->Parent() != hit->GetTransform()) body->SetParent(hit->GetTransform(), true);
            requiresReparent = true;
        }
        wasOnPlatform = true;
        return;
    }

    if (!closeGround) {
        // Forget the last ground too, so that landing on the same platform again finds it again.
        _currentPlatform = nullptr;
        _lastHitObject = nullptr;
    }
    // The flag limits this to the first frame off a platform, so the parent is not reset on every
    // later frame.
    if (wasOnPlatform) {
        if (requiresReparent) CarriedBody()->SetParent(_initialCharacterParent.Get(), true);
        wasOnPlatform = false;
    }
}

}  // namespace Voq
