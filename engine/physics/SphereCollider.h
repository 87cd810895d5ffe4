#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Sphere-shaped collider; its radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    /// Centre in local units.
    Vector3 Center() const { return _center; }
    /// Sets the centre.
    void SetCenter(Vector3 center);
    /// Radius in local units.
    float Radius() const { return _radius; }
    /// Sets the radius.
    void SetRadius(float radius);

protected:
    void DescribeShape(detail::ShapeDesc& out) const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
