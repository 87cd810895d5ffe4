#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One contact of a collision, seen from the receiving object.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;  ///< points from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  ///< metres; negative while penetrating
};

/// What a collision call receives. Pointers are valid for the duration of the call only.
struct Collision {
    GameObject* gameObject = nullptr;  ///< the other object
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body, or null
    Collider* collider = nullptr;      ///< the other collider
    Transform* transform = nullptr;    ///< the other body's transform, else the other collider's
    Vector3 relativeVelocity;          ///< metres per second, other minus this, before the step
    Vector3 impulse;                   ///< newton seconds acting on this object over the step
    std::vector<ContactPoint> contacts;

    /// Number of contacts.
    int ContactCount() const { return static_cast<int>(contacts.size()); }
    /// Contact i (0..ContactCount()-1).
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

}  // namespace engine
