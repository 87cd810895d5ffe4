#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CharacterController;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {

class Climbable;
class Grabber;
class PlayerGravity;
class SmoothLocomotion;

/// Climbing: while a hand grips a Climbable, moving that hand pulls the body the opposite way (and a hold that
/// moves carries the body along). The hand that gripped last leads. Smooth movement and gravity are off from the
/// first hold gripped until the last one is let go.
class PlayerClimbing : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> LeftControllerTransform;
    engine::Ref<engine::Transform> RightControllerTransform;
    /// Body height while climbing (applied by the player controller).
    float ClimbingCapsuleHeight = 0.5f;
    /// Body centre used by the player controller.
    float ClimbingCapsuleCenter = -0.25f;
    bool ApplyHapticsOnGrab = true;
    float VibrateFrequency = 0.3f;
    float VibrateAmplitude = 0.1f;
    float VibrateDuration = 0.1f;

    /// True while at least one hand holds a climbable.
    bool GrippingClimbable = false;

    void OnStarted() override;
    void OnLateFrame() override;

    // Virtual operations, in slot order.
    virtual void AddClimber(Climbable* climbable, Grabber* grab);
    virtual void RemoveClimber(Grabber* grab);
    /// True when a listed hand holds something; empties the list when none does.
    virtual bool GrippingAtLeastOneClimbable();
    virtual void checkClimbing();

    /// True when the body is a rigid body moved by SmoothLocomotion; worked out once.
    bool IsRigidbodyPlayer();
    /// The hands on a hold, in the order they gripped.
    const std::vector<engine::Ref<Grabber>>& Climbers() const { return climbers; }
    /// This frame's body move.
    engine::Vector3 MoveDirection() const { return moveDirection; }

    ENGINE_FIELDS(PlayerClimbing, LeftControllerTransform, RightControllerTransform, ClimbingCapsuleHeight,
                  ClimbingCapsuleCenter, ApplyHapticsOnGrab, VibrateFrequency, VibrateAmplitude, VibrateDuration)

protected:
    std::vector<engine::Ref<Grabber>> climbers;
    bool wasGrippingClimbable = false;
    engine::Vector3 moveDirection;
    engine::Vector3 previousLeftControllerPosition;
    engine::Vector3 previousRightControllerPosition;
    engine::Vector3 controllerMoveAmount;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerGravity> playerGravity;
    engine::Ref<engine::Rigidbody> playerRigid;

private:
    void FindReferences();
    engine::Vector3 ControllerPosition(const Grabber& grabber) const;
    engine::Vector3 PreviousControllerPosition(const Grabber& grabber) const;
    /// The climber that leads (the last holding one), or null.
    Grabber* LeadingClimber() const;
    void MoveRigidbody(const Grabber* lead);

    bool _started = false;
    int _isRigidbodyPlayer = -1;  // -1 until worked out
};

}  // namespace Voq
