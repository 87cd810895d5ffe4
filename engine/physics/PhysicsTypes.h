#pragma once

#include "engine/content/EnumNames.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// How AddForce and its relatives treat their argument.
enum class ForceMode {
    Force = 0,           ///< newtons, applied over the step
    Impulse = 1,         ///< newton seconds, at once
    VelocityChange = 2,  ///< metres per second, at once, ignoring mass
    Acceleration = 3,    ///< metres per second squared, over the step, ignoring mass
};

/// Axes a rigid body may not move or turn about (bit flags).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
ENGINE_ENUM_NAMES(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
                  FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)
/// Union of constraint flags.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
/// Intersection of constraint flags.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

/// Smoothing of a body's drawn pose between steps (kept for game code; poses are written at each step).
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };
ENGINE_ENUM_NAMES(RigidbodyInterpolation, None, Interpolate, Extrapolate)

/// How a body avoids passing through thin colliders at speed.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };
ENGINE_ENUM_NAMES(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// Surface response of a collider.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  ///< 0 no bounce .. 1 fully elastic
};

/// One ray or sweep hit.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;           ///< metres from the origin
    Collider* collider = nullptr;    ///< valid during the frame of the query
    Rigidbody* rigidbody = nullptr;  ///< the collider's attached body, or null
    Transform* transform = nullptr;  ///< the body's transform, else the collider's
    int triangleIndex = -1;          ///< hit triangle on a concave mesh collider, else -1

    /// Interpolated uv of the hit on a concave mesh collider, else zero; worked out when asked, while the
    /// collider is where it was hit.
    Vector2 TextureCoord() const;
    /// Weights of the hit triangle's corners on a concave mesh collider, else (1, 0, 0).
    Vector3 BarycentricCoordinate() const;
};

}  // namespace engine
