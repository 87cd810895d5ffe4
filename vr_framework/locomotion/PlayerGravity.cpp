/*
 * Turns gravity into a growing fall speed and a move per frame for a character controller, or into
 * a force per physics step for a rigid body. Both paths read Gravity and GravityEnabled, which
 * ToggleGravity changes together. OnStarted has to run first, since it finds the bodies.
 */
#include "vr_framework/locomotion/PlayerGravity.h"

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"

namespace Voq {

using engine::Vector3;

PlayerGravity::PlayerGravity() : Gravity(engine::Physics::Gravity()), _initialGravityModifier(Gravity) {}

void PlayerGravity::OnStarted() {
    engine::GameObject* self = GetGameObject();
    characterController = self->GetComponent<engine::CharacterController>();
    smoothLocomotion = self->GetComponentInChildren<SmoothLocomotion>(true);
    playerRigidbody = self->GetComponent<engine::Rigidbody>();
    // Taken again here, so that a Gravity set after construction is the one ToggleGravity(true)
    // restores.
    _initialGravityModifier = Gravity;
    _validRigidBody = static_cast<bool>(playerRigidbody);
}

void PlayerGravity::OnLateFrame() {
    engine::CharacterController* cc = characterController.Get();
    if (!GravityEnabled || !cc || !cc->IsActiveAndEnabled()) return;
    const float dt = engine::Time::DeltaTime();
    // Speed is updated before distance: from rest at -9.81, a 0.02 s frame gives -0.196 m/s and a
    // move of -0.0039 m.
    _movementY += Gravity.y * dt;
    const Vector3 fall(0.0f, _movementY * dt, 0.0f);
    if (SmoothLocomotion* smooth = smoothLocomotion.Get()) {
        smooth->MoveCharacter(fall);
    } else {
        cc->Move(fall);
    }
    // Without this the speed would keep growing while standing, and the next drop would start
    // fast.
    if (cc->IsGrounded()) _movementY = 0.0f;
}

void PlayerGravity::OnPhysicsStep() {
    engine::Rigidbody* rb = playerRigidbody.Get();
    // Multiplying by the mass makes bodies of different mass fall with the same acceleration.
    if (_validRigidBody && rb && GravityEnabled) rb->AddForce(Gravity * rb->Mass(), engine::ForceMode::Force);
}

void PlayerGravity::ToggleGravity(bool gravityOn) {
    GravityEnabled = gravityOn;
    Gravity = gravityOn ? _initialGravityModifier : Vector3::Zero();
}

}  // namespace Voq
