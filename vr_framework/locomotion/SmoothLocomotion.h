#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/ConcurrentEvent.h"
#include "engine/input/InputAction.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "vr_framework/input/InputEnums.h"
#include "vr_framework/locomotion/LocomotionEnums.h"

namespace engine {
class CharacterController;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Voq {

class VoqPlayerController;

/// Moves the player rig's body with the thumbstick: through the engine's character controller, or by forces on a
/// rigid body, with sprint, strafe, jump and air control. It also performs every body move the other rig
/// components ask for (head following, climbing, gravity, moving platforms) and announces each move through the
/// two static events, so held objects and hands follow. A disabled component still performs those moves.
/// Subscribing is safe from any thread; the events are raised on the main thread.
class SmoothLocomotion : public engine::MonoBehaviour {
public:
    using OnBeforeMoveAction = engine::ConcurrentEvent<>::Callback;
    using OnAfterMoveAction = engine::ConcurrentEvent<>::Callback;

    static engine::ConcurrentEvent<>& OnBeforeMove() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
    static engine::ConcurrentEvent<>& OnAfterMove() {
        static engine::ConcurrentEvent<> event;
        return event;
    }

    /// Moves and inputs with a squared length below this count as none.
    static constexpr float kZeroSqr = 1e-10f;

    // Settings.
    PlayerControllerType ControllerType = PlayerControllerType::CharacterController;
    float MovementSpeed = 1.25f;
    float MovementForce = 500.0f;
    float MaxHorizontalVelocity = 5.0f;
    float MaxVerticalVelocity = 10.0f;
    float StepHeight = 0.1f;
    float MaxSlopeAngle = 45.0f;
    std::optional<engine::PhysicMaterial> MovementMaterial;
    std::optional<engine::PhysicMaterial> FrictionMaterial;
    float MovementDrag = 1.0f;
    float StaticDrag = 5.0f;
    float AirDrag = 1.0f;
    /// Frame in which input becomes a direction; the object itself when unset.
    engine::Ref<engine::Transform> ForwardDirection;
    bool AllowInput = true;
    bool UpdateMovement = true;
    std::vector<InputAxis> inputAxis{InputAxis::LeftThumbStickAxis};
    std::shared_ptr<engine::InputAction> MoveAction;
    bool RequireAppFocus = true;
    float SprintSpeed = 1.5f;
    std::vector<ControllerBinding> SprintInput{ControllerBinding::None};
    std::shared_ptr<engine::InputAction> SprintAction;
    float StrafeSpeed = 1.0f;
    float StrafeSprintSpeed = 1.25f;
    float JumpForce = 3.0f;
    std::vector<ControllerBinding> JumpInput{ControllerBinding::None};
    std::shared_ptr<engine::InputAction> JumpAction;
    bool AirControl = true;
    float AirControlSpeed = 1.0f;

    // State.
    /// Length of the last requested move, rounded to the nearest thousandth.
    float Magnitude = 0.0f;
    /// Rigid-body ground contacts in the current physics step.
    int GroundContacts = 0;
    float SurfaceAngle = 0.0f;
    float SurfaceHeight = 0.0f;

    // Virtual operations, in slot order.
    void OnFrame() override;
    void OnPhysicsStep() override;
    virtual void CheckControllerReferences();
    virtual void UpdateInputs();
    virtual void DoRigidBodyJump();
    /// The longest non-zero value of the axes and the move action, taken in order.
    virtual engine::Vector2 GetMovementAxis();
    /// This frame's stick move of a character-controller body.
    virtual void MoveCharacter();
    virtual void MoveRigidCharacter(engine::Vector3 /*moveTo*/) {}
    /// This physics step's stick move of a rigid body.
    virtual void MoveRigidCharacter();
    /// The one entry through which the rig's body is moved by the given metres, raising the move events.
    virtual void MoveCharacter(engine::Vector3 motion);
    virtual bool CheckJump();
    virtual bool CheckSprint();
    /// The player controller reports ground, or a rigid-body ground contact this step.
    virtual bool IsGrounded();
    virtual void SetupCharacterController();
    virtual void SetupRigidbodyPlayer();
    virtual void EnableMovement() { UpdateMovement = true; }
    virtual void DisableMovement() { UpdateMovement = false; }

    void OnCollisionEnter(const engine::Collision& collision) override { CountGroundContacts(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { CountGroundContacts(collision); }
    void OnApplicationFocus(bool hasFocus) override { _hasFocus = hasFocus; }

    engine::Vector3 Movement() const { return engine::Vector3(movementX, movementY, movementZ); }
    engine::CharacterController* GetCharacterController() const { return characterController.Get(); }
    engine::Rigidbody* GetRigidbody() const { return playerRigid.Get(); }
    VoqPlayerController* PlayerController() const { return playerController.Get(); }

    ENGINE_FIELDS(SmoothLocomotion, ControllerType, MovementSpeed, MovementForce, MaxHorizontalVelocity,
                  MaxVerticalVelocity, StepHeight, MaxSlopeAngle, MovementDrag, StaticDrag, AirDrag, ForwardDirection,
                  AllowInput, UpdateMovement, inputAxis, RequireAppFocus, SprintSpeed, SprintInput, StrafeSpeed,
                  StrafeSprintSpeed, JumpForce, JumpInput, AirControl, AirControlSpeed)

protected:
    engine::Ref<VoqPlayerController> playerController;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Rigidbody> playerRigid;
    engine::Ref<engine::SphereCollider> playerSphere;
    float movementX = 0.0f;
    float movementY = 0.0f;
    float movementZ = 0.0f;
    float _verticalSpeed = 0.0f;
    bool playerInitialized = false;
    float lastJumpTime = -1000.0f;

private:
    engine::Transform* Frame() const;
    bool AnyBinding(const std::vector<ControllerBinding>& bindings) const;
    void CountGroundContacts(const engine::Collision& collision);

    bool _hasFocus = true;
};

}  // namespace Voq
