#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CharacterController;
class Rigidbody;
}  // namespace engine

namespace Voq {

class SmoothLocomotion;

/// Pulls a character-controller body down every frame (through SmoothLocomotion's move, so held objects follow)
/// and pushes a rigid body down every physics step. Climbing switches it off.
class PlayerGravity : public engine::MonoBehaviour {
public:
    PlayerGravity();

    bool GravityEnabled = true;
    /// The physics gravity when the component was made.
    engine::Vector3 Gravity;

    void OnStarted() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    /// On: the starting gravity again; off: zero gravity.
    void ToggleGravity(bool gravityOn);
    /// The accumulated fall speed, metres per second.
    float FallSpeed() const { return _movementY; }

    ENGINE_FIELDS(PlayerGravity, GravityEnabled, Gravity)

protected:
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<engine::Rigidbody> playerRigidbody;

private:
    float _movementY = 0.0f;
    engine::Vector3 _initialGravityModifier;
    bool _validRigidBody = false;
};

}  // namespace Voq
