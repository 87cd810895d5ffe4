#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Half-line from origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();  ///< unit length

    constexpr Ray() = default;
    /// The direction is normalised (a zero direction stays zero).
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    /// The point distance units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Half-line in the plane from origin along a unit direction.
struct Ray2D {
    Vector2 origin;
    Vector2 direction = Vector2::Right();  ///< unit length

    constexpr Ray2D() = default;
    /// The direction is normalised (a zero direction stays zero).
    Ray2D(Vector2 origin_, Vector2 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    /// The point distance units along the ray.
    constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
