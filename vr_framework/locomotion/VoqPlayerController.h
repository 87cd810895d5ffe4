#pragma once

#include <limits>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CapsuleCollider;
class CharacterController;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {

class PlayerClimbing;
class SmoothLocomotion;

/// The body of the headset player's rig. The player object carries the body (a character controller, or a rigid
/// body with a capsule); below it the camera rig's tracking space holds the head camera and the controllers. Every
/// frame it sizes the body to the head's height, keeps the body under the head and turns it to the head's yaw
/// without turning the view; every physics step it measures the distance to the ground and puts the player back at
/// the start when they leave the allowed height band.
class VoqPlayerController : public engine::MonoBehaviour {
public:
    /// Distance reported while no ground is below.
    static constexpr float kNoGround = std::numeric_limits<float>::max();
    /// Ground this close counts as standing on it.
    static constexpr float kGroundedDistance = 0.007f;
    /// How far down the ground ray looks, metres.
    static constexpr float kGroundRayLength = 20.0f;

    // Settings.
    bool MoveCharacterWithCamera = true;
    bool RotateCharacterWithCamera = true;
    bool ResizeCharacterHeightWithCamera = true;
    engine::Ref<engine::Transform> TrackingSpace;
    engine::Ref<engine::Transform> CameraRig;
    engine::Ref<engine::Transform> CenterEyeAnchor;
    int GroundedLayers = 0;
    float DistanceFromGroundOffset = 0.0f;
    float MinimumCapsuleHeight = 0.4f;
    float MaximumCapsuleHeight = 3.0f;
    /// Height offset between the body's feet and the camera rig; height calibration rewrites it.
    float CharacterControllerYOffset = -0.025f;
    bool ElevateCameraIfNoHMDPresent = true;
    float ElevateCameraHeight = 1.65f;
    float MinElevation = -6000.0f;
    float MaxElevation = 6000.0f;
    float SphereColliderRadius = 0.08f;

    // Outputs.
    /// Metres from the body's feet to the ground; kNoGround when nothing is below.
    float DistanceFromGround = kNoGround;
    /// Game time of the last teleport aim or teleport.
    float LastTeleportTime = 0.0f;
    /// The head camera's local height in the tracking space.
    float CameraHeight = 0.0f;
    /// Game time of the last smooth move.
    float LastPlayerMoveTime = 0.0f;

    void OnStarted() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    // Virtual operations, in slot order.
    virtual void CheckPlayerElevationRespawn();
    virtual void UpdateDistanceFromGround();
    virtual void RotateTrackingSpaceToCamera();
    virtual void UpdateCameraRigPosition();
    virtual void UpdateCharacterHeight();
    virtual void UpdateCameraHeight();
    virtual void CheckCharacterCollisionMove();
    /// Moves a rigid body to movePosition unless a sphere cast from there finds geometry.
    virtual void CheckRigidbodyCapsuleMove(engine::Vector3 movePosition);
    /// The character controller reports ground, or the ground is at most kGroundedDistance below.
    virtual bool IsGrounded();
    /// Called when climbing starts or ends; nothing here.
    virtual void OnClimbingChange() {}

    engine::CharacterController* GetCharacterController() const { return characterController.Get(); }
    engine::Rigidbody* GetRigidbody() const { return playerRigid.Get(); }
    /// Where the player respawns: the body's position when the component started.
    engine::Vector3 InitialPosition() const { return _initialPosition; }
    bool IsClimbing() const { return isClimbing; }

    ENGINE_FIELDS(VoqPlayerController, MoveCharacterWithCamera, RotateCharacterWithCamera,
                  ResizeCharacterHeightWithCamera, TrackingSpace, CameraRig, CenterEyeAnchor, GroundedLayers,
                  DistanceFromGroundOffset, MinimumCapsuleHeight, MaximumCapsuleHeight, CharacterControllerYOffset,
                  ElevateCameraIfNoHMDPresent, ElevateCameraHeight, MinElevation, MaxElevation, SphereColliderRadius)

protected:
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Rigidbody> playerRigid;
    engine::Ref<engine::CapsuleCollider> playerCapsule;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerClimbing> playerClimbing;
    engine::Ref<engine::Transform> mainCamera;
    bool isClimbing = false;
    bool wasClimbing = false;

private:
    void FindReferences();
    static bool HeadsetActive();

    engine::Vector3 _initialPosition;
    engine::Vector3 _lastTestedPosition;
    bool _started = false;
};

}  // namespace Voq
