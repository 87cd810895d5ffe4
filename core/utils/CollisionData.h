#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Zib::Shared {

/// What a hit handler needs from the engine's collision, copied so it can be passed on after the call. The contact
/// points' collider pointers are as valid as the colliders; the handles below read as null once destroyed.
class CollisionData {
public:
    /// Copies the six fields of an engine collision.
    explicit CollisionData(const engine::Collision& collision);

    engine::Ref<engine::GameObject> otherObject;
    engine::Ref<engine::Rigidbody> rigidbody;  ///< may be empty
    engine::Ref<engine::Collider> collider;
    engine::Vector3 relativeVelocity;  ///< metres per second
    engine::Vector3 impulse;           ///< newton seconds
    std::vector<engine::ContactPoint> contacts;

    /// The rigid body's transform when there is one, else the collider's (null when both are gone).
    engine::Transform* Transform() const;
    /// Number of copied contacts.
    int ContactCount() const { return static_cast<int>(contacts.size()); }
    /// Copied contact i (0..ContactCount()-1).
    const engine::ContactPoint& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

}  // namespace Zib::Shared
