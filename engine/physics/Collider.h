#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct ColliderRec;
struct ShapeDesc;
class PhysicsSystem;
}  // namespace detail

/// Base of the collision shapes. A collider takes part in the world while its object is active and it is
/// enabled; it moves with the nearest Rigidbody on its object or an ancestor, else it is static.
class Collider : public Behaviour {
public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and has no contact response.
    bool IsTrigger() const { return _isTrigger; }
    /// Switches trigger mode.
    void SetIsTrigger(bool trigger);
    /// Surface friction and bounce.
    const PhysicMaterial& Material() const { return _material; }
    /// Sets the surface material.
    void SetMaterial(const PhysicMaterial& material);
    /// The body this collider moves with, or null.
    Rigidbody* AttachedRigidbody() const;
    /// World-space bounding box (empty at the object's position while not in the world).
    Bounds GetBounds() const;
    /// Point on the collider nearest to position; position itself when inside (convex shapes).
    Vector3 ClosestPoint(Vector3 position) const;
    /// Casts a ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    Collider();
    /// Fills the shape description in local units; called whenever the shape is (re)built.
    virtual void DescribeShape(detail::ShapeDesc& out) const = 0;
    /// Rebuilds the shape after a property change.
    void ShapeChanged();
    /// Whether the collider puts a shape into the world (wheels only cast rays).
    virtual bool HasWorldShape() const { return true; }

private:
    friend class detail::PhysicsSystem;
    friend class Rigidbody;
    friend class CharacterController;
    friend class Physics;
    friend struct RaycastHit;
    std::unique_ptr<detail::ColliderRec> _rec;
    Matrix4x4 _syncedMatrix;  // transform as last pushed to the world; unchanged means nothing to do
    bool _synced = false;
    bool _isTrigger = false;
    PhysicMaterial _material;
};

}  // namespace engine
