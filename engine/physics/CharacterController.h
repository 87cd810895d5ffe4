#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// What a CharacterController::Move touched (bit flags).
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
/// Union of flags.
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
/// True when any flag of b is in a.
constexpr bool HasFlag(CollisionFlags a, CollisionFlags b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

/// An upright capsule moved by code: Move slides along walls, climbs steps up to StepOffset and slopes up to
/// SlopeLimit, and keeps SkinWidth away from what it touches. Other bodies collide with it as with a static capsule.
class CharacterController final : public Collider {
public:
    CharacterController() = default;

    /// Moves by motion (metres) with collision; returns what was touched.
    CollisionFlags Move(Vector3 motion);
    /// Moves at speed (metres per second) along the ground with gravity for this frame; true when grounded.
    bool SimpleMove(Vector3 speed);
    /// True when the last move ended on walkable ground.
    bool IsGrounded() const { return _isGrounded; }
    /// Flags of the last move.
    CollisionFlags GetCollisionFlags() const { return _flags; }
    /// Metres per second of the last move.
    Vector3 Velocity() const { return _velocity; }

    /// Capsule centre, local units.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    /// Metres.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// Metres, caps included.
    float Height() const { return _height; }
    void SetHeight(float height);
    /// Steepest walkable slope, degrees.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    /// Highest step climbed without jumping, metres.
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float metres) { _stepOffset = metres; }
    /// Gap kept to other colliders, metres.
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float metres) { _skinWidth = metres; }
    /// Moves shorter than this are skipped, metres.
    float MinMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float metres) { _minMoveDistance = metres; }

protected:
    void DescribeShape(detail::ShapeDesc& out) const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;
    bool _isGrounded = false;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity;
    float _fallSpeed = 0.0f;
};

}  // namespace engine
