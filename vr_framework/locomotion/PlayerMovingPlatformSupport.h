#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class CharacterController;
class Collider;
class Transform;
}  // namespace engine

namespace Voq {

class MovingPlatform;
class SmoothLocomotion;

/// Carries the player's body along while its feet are on a MovingPlatform: by repeating the platform's movement
/// (PositionDifference) or by making the body the platform's child (ParentToPlatform, undone on leaving it).
class PlayerMovingPlatformSupport : public engine::MonoBehaviour {
public:
    /// Feet closer than this to a platform stand on it.
    static constexpr float kOnPlatformDistance = 0.01f;
    /// Distance reported while no ground is below.
    static constexpr float kNoGround = 9999.0f;

    int GroundedLayers = 0;
    float DistanceFromGround = kNoGround;

    void OnStarted() override;
    void OnPhysicsStep() override { UpdateDistanceFromGround(); }
    void OnFrame() override { CheckMovingPlatform(); }

    // Virtual operations, in slot order.
    virtual void CheckMovingPlatform();
    virtual void UpdateCurrentPlatform();
    virtual void UpdateDistanceFromGround();

    /// The platform under the feet, or null.
    MovingPlatform* CurrentPlatform() const { return _currentPlatform.Get(); }

    ENGINE_FIELDS(PlayerMovingPlatformSupport, GroundedLayers)

protected:
    engine::Ref<engine::Collider> groundHit;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Transform> _initialCharacterParent;
    bool wasOnPlatform = false;
    bool requiresReparent = false;
    engine::Ref<engine::GameObject> _lastHitObject;

private:
    engine::Transform* CarriedBody() const;

    engine::Ref<MovingPlatform> _currentPlatform;
};

}  // namespace Voq
