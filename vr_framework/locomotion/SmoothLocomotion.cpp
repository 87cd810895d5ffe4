/*
 * Turns stick, button and action input into movement of the player's body. On each frame OnFrame
 * finds the components, UpdateInputs fills movementX, movementY and movementZ, and MoveCharacter()
 * turns them into a displacement for MoveCharacter(Vector3), which moves the character controller
 * between the two static events. In rigid-body mode that path still raises the events, but the
 * body is driven from OnPhysicsStep by MoveRigidCharacter, using the same three fields. Ground
 * contacts counted by the collision callbacks feed IsGrounded, which gates jumping and chooses
 * between ground and air control.
 */
#include "vr_framework/locomotion/SmoothLocomotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

using engine::Vector2;
using engine::Vector3;

namespace {

/// The candidate replaces the running result when the result is still zero, or when it is non-zero and longer.
Vector2 PreferLonger(Vector2 result, Vector2 candidate) {
    const bool resultZero = result.SqrMagnitude() < SmoothLocomotion::kZeroSqr;
    const bool candidateZero = candidate.SqrMagnitude() < SmoothLocomotion::kZeroSqr;
    // Equal lengths keep the earlier result, so the order of the sources decides ties. For example
    // (0.3, 0) loses to (0, 0.5), since 0.09 is less than 0.25.
    if (resultZero || (!candidateZero && candidate.SqrMagnitude() > result.SqrMagnitude())) return candidate;
    return result;
}

}  // namespace

engine::Transform* SmoothLocomotion::Frame() const {
    engine::Transform* frame = ForwardDirection.Get();
    return frame ? frame : GetTransform();
}

bool SmoothLocomotion::AnyBinding(const std::vector<ControllerBinding>& bindings) const {
    const InputBridge* bridge = InputBridge::ExistingInstance();
    if (!bridge) return false;
    return std::any_of(bindings.begin(), bindings.end(),
                       [bridge](ControllerBinding b) { return bridge->GetControllerBindingValue(b); });
}

void SmoothLocomotion::OnFrame() {
    // References come first because the ground check in UpdateInputs asks playerController. Inputs
    // are read even when UpdateMovement is off.
    CheckControllerReferences();
    UpdateInputs();
    if (UpdateMovement) MoveCharacter();
}

void SmoothLocomotion::OnPhysicsStep() {
    if (UpdateMovement && ControllerType == PlayerControllerType::Rigidbody) {
        MoveRigidCharacter();
        // Cleared after the move has read it, so that the collision callbacks count afresh for the
        // next step.
        GroundContacts = 0;
    }
}

void SmoothLocomotion::CheckControllerReferences() {
    if (!playerController) playerController = GetGameObject()->GetComponentInParent<VoqPlayerController>(true);
    if (playerInitialized) return;
    if (ControllerType == PlayerControllerType::CharacterController) {
        if (!characterController) SetupCharacterController();
    } else if (!playerRigid) {
        // A rigid body already on the object is used as it is; mass, drag and colliders are set up
        // only when there is none.
        playerRigid = GetGameObject()->GetComponent<engine::Rigidbody>();
        playerSphere = GetGameObject()->GetComponent<engine::SphereCollider>();
        if (!playerRigid) SetupRigidbodyPlayer();
    }
}

void SmoothLocomotion::SetupCharacterController() {
    engine::GameObject* self = GetGameObject();
    playerRigid = self->GetComponent<engine::Rigidbody>();
    if (auto* player = self->GetComponent<VoqPlayerController>()) player->DistanceFromGroundOffset = 0.0f;
    characterController = self->GetComponent<engine::CharacterController>();
    // An existing controller keeps its own dimensions; these values apply only to one added here.
    if (!characterController) {
        auto* cc = self->AddComponent<engine::CharacterController>();
        cc->SetSkinWidth(0.001f);
        cc->SetCenter(Vector3(0, -0.25f, 0));
        cc->SetRadius(0.1f);
        cc->SetHeight(1.5f);
        characterController = cc;
    }
    playerInitialized = true;
}

void SmoothLocomotion::SetupRigidbodyPlayer() {
    engine::GameObject* self = GetGameObject();
    auto* rb = self->AddComponent<engine::Rigidbody>();
    rb->SetMass(50.0f);
    rb->SetDrag(1.0f);
    rb->SetAngularDrag(0.05f);
    // Without frozen rotation, contacts and forces could tip the player over.
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    playerRigid = rb;
    if (auto* cc = self->GetComponent<engine::CharacterController>()) engine::Object::Destroy(cc);
    characterController = nullptr;
    if (auto* player = self->GetComponent<VoqPlayerController>()) player->DistanceFromGroundOffset = -0.087f;
    // At unit scale the capsule spans 0.16 to 1.41 above the origin and the sphere below spans
    // -0.001 to 0.159. The sphere is therefore the part that meets flat ground, which is why
    // MoveRigidCharacter swaps the sphere's material to change grip.
    auto* capsule = self->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.1f);
    capsule->SetCenter(Vector3(0, 0.785f, 0));
    capsule->SetHeight(1.25f);
    auto* sphere = self->AddComponent<engine::SphereCollider>();
    sphere->SetCenter(Vector3(0, 0.079f, 0));
    sphere->SetRadius(0.08f);
    playerSphere = sphere;
    playerInitialized = true;
}

void SmoothLocomotion::UpdateInputs() {
    // Resetting first means that switching AllowInput off stops the stick movement instead of
    // repeating the last input. In the air without AirControl the horizontal values stay 0 too.
    movementX = movementY = movementZ = 0.0f;
    if (!AllowInput) return;
    const Vector2 axis = GetMovementAxis();
    if (IsGrounded()) {
        movementX = axis.x;
        movementZ = axis.y;
    } else if (AirControl) {
        movementX = axis.x * AirControlSpeed;
        movementZ = axis.y * AirControlSpeed;
    }
    if (CheckJump()) {
        if (ControllerType == PlayerControllerType::Rigidbody) {
            DoRigidBodyJump();
        } else {
            movementY += JumpForce;
        }
    }
    // Sprint speeds replace the normal ones rather than multiplying them. With the default
    // settings a full forward stick on the ground gives 1.5 instead of 1.25.
    if (CheckSprint()) {
        movementX *= StrafeSprintSpeed;
        movementZ *= SprintSpeed;
    } else {
        movementX *= StrafeSpeed;
        movementZ *= MovementSpeed;
    }
}

Vector2 SmoothLocomotion::GetMovementAxis() {
    Vector2 result = Vector2::Zero();
    if (const InputBridge* bridge = InputBridge::ExistingInstance()) {
        for (InputAxis axis : inputAxis) result = PreferLonger(result, bridge->GetInputAxisValue(axis));
    }
    // The focus condition covers the action alone; the bridge axes above are read regardless.
    if (MoveAction && (!RequireAppFocus || _hasFocus)) {
        result = PreferLonger(result, MoveAction->ReadValue<Vector2>());
    }
    return result;
}

bool SmoothLocomotion::CheckJump() {
    if (!IsGrounded()) return false;
    if (AnyBinding(JumpInput)) return true;
    return JumpAction && JumpAction->ReadValue<float>() > 0.0f;
}

bool SmoothLocomotion::CheckSprint() {
    if (AnyBinding(SprintInput)) return true;
    // The action must read exactly 1, so a partly pressed analogue control does not sprint,
    // whereas any positive value is enough to jump.
    return SprintAction && SprintAction->ReadValue<float>() == 1.0f;
}

bool SmoothLocomotion::IsGrounded() {
    VoqPlayerController* player = playerController.Get();
    return (player && player->IsGrounded()) || GroundContacts > 0;
}

void SmoothLocomotion::MoveCharacter() {
    if (!UpdateMovement) return;
    const Vector3 direction = Frame()->TransformDirection(Vector3(movementX, movementY, movementZ));
    VoqPlayerController* player = playerController.Get();
    // On the ground the vertical speed is reset or replaced by the jump speed. In the air the last
    // value is kept, so a jump goes on rising at JumpForce on later frames; this method applies no
    // gravity.
    if (player && player->IsGrounded()) {
        _verticalSpeed = 0.0f;
        if (CheckJump()) _verticalSpeed = JumpForce;
    }
    if (player) player->LastPlayerMoveTime = engine::Time::Now();
    const Vector3 motion(direction.x, _verticalSpeed, direction.z);
    if (motion.SqrMagnitude() < kZeroSqr) return;
    // The motion so far is a speed; at 1.25 metres per second and a delta of 0.02 seconds the body
    // is asked to move 0.025 metres.
    MoveCharacter(motion * engine::Time::DeltaTime());
}

void SmoothLocomotion::MoveCharacter(Vector3 motion) {
    if (motion.SqrMagnitude() < kZeroSqr) return;
    Magnitude = InputBridge::correctValue(motion.Magnitude());
    // Other components may call this before OnFrame has run, or while this component is disabled,
    // so the references are resolved here as well.
    CheckControllerReferences();
    // The decision is stored once so that both events are raised or neither, even if a subscriber
    // starts another move that changes Magnitude. A move whose length rounds to 0 still reaches
    // the controller but is not announced.
    const bool announce = Magnitude > 0.0f;
    if (announce) OnBeforeMove().Invoke();
    if (ControllerType == PlayerControllerType::CharacterController) {
        engine::CharacterController* cc = characterController.Get();
        if (cc && cc->IsActiveAndEnabled()) cc->Move(motion);
    }
    if (announce) OnAfterMove().Invoke();
}

void SmoothLocomotion::MoveRigidCharacter() {
    engine::Rigidbody* rb = playerRigid.Get();
    if (!rb) return;
    const Vector3 direction = Frame()->TransformDirection(Vector3(movementX, movementY, movementZ));
    const Vector3 target = direction * MovementForce;
    // For 0.1 seconds after a jump, steering is suspended. The ground branch's change includes the
    // vertical axis, so while contacts still report ground it would cancel the upward speed just
    // gained.
    const bool recentJump = engine::Time::Now() - lastJumpTime < 0.1f;
    Vector3 velocity = rb->Velocity();
    if (!IsGrounded()) {
        rb->SetDrag(AirDrag);
        if (!recentJump && AirControl) {
            rb->AddForce(Vector3(direction.x * MovementForce * AirControlSpeed, 0,
                                 direction.z * MovementForce * AirControlSpeed),
                         engine::ForceMode::Acceleration);
        }
    } else if (!recentJump) {
        // The large default force makes the clamp decide the push: direction.z 1.25 times 500 is
        // 625, and at a current speed of 2 the difference 623 becomes 10.
        Vector3 change = target - velocity;
        change.x = engine::Mathf::Clamp(change.x, -10.0f, 10.0f);
        change.z = engine::Mathf::Clamp(change.z, -10.0f, 10.0f);
        // With no stick input the body gets the friction material and StaticDrag, so it comes to
        // rest instead of sliding.
        if (direction.Magnitude() <= 0.001f) {
            if (playerSphere && FrictionMaterial) playerSphere->SetMaterial(*FrictionMaterial);
            rb->SetDrag(StaticDrag);
        } else {
            if (playerSphere && MovementMaterial) playerSphere->SetMaterial(*MovementMaterial);
            rb->SetDrag(MovementDrag);
            rb->AddForce(change, engine::ForceMode::VelocityChange);
        }
    }
    velocity = rb->Velocity();
    Vector3 horizontal(velocity.x, 0, velocity.z);
    if (horizontal.Magnitude() > MaxHorizontalVelocity) {
        // Scaling the whole horizontal vector keeps its direction: (6, 0, 8) has length 10 and
        // becomes (3, 0, 4) at a limit of 5. Vertical speed has its own limit, so falling does not
        // reduce walking speed.
        horizontal = horizontal.Normalized() * MaxHorizontalVelocity;
        velocity.x = horizontal.x;
        velocity.z = horizontal.z;
    }
    velocity.y = engine::Mathf::Clamp(velocity.y, -MaxVerticalVelocity, MaxVerticalVelocity);
    rb->SetVelocity(velocity);
}

void SmoothLocomotion::DoRigidBodyJump() {
    engine::Rigidbody* rb = playerRigid.Get();
    // UpdateInputs calls this on every frame in which the jump input is held and ground is
    // reported. The 0.2 second gap keeps one press from adding the jump speed several times.
    if (!rb || engine::Time::Now() - lastJumpTime <= 0.2f) return;
    const Vector3 v = rb->Velocity();
    rb->AddForce(Vector3(v.x, JumpForce, v.z), engine::ForceMode::VelocityChange);
    lastJumpTime = engine::Time::Now();
}

void SmoothLocomotion::CountGroundContacts(const engine::Collision& collision) {
    if (ControllerType != PlayerControllerType::Rigidbody || !playerRigid) return;
    const Vector3 up = GetTransform()->Up();
    const float height = GetTransform()->Position().y;
    for (const engine::ContactPoint& contact : collision.contacts) {
        // A zero-length vector has no angle, so such a contact is treated as level ground.
        const bool degenerate = contact.normal.SqrMagnitude() == 0.0f || up.SqrMagnitude() == 0.0f;
        SurfaceAngle = degenerate ? 0.0f : Vector3::Angle(contact.normal, up);
        SurfaceHeight = std::fabs(contact.point.y - height);
        if (SurfaceHeight < 0.0001f) SurfaceHeight = 0.0f;
        // Either condition is enough. With the defaults, a vertical wall touched 0.05 from the
        // origin's height counts as ground, the same wall at 0.5 does not, and a 30 degree ramp
        // counts at any height. SurfaceAngle and SurfaceHeight keep the values of the last contact
        // examined.
        if (SurfaceHeight <= StepHeight || SurfaceAngle <= MaxSlopeAngle) ++GroundContacts;
    }
}

}  // namespace Voq
