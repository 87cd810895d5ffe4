#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Capsule-shaped collider along one local axis.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    /// Centre in local units.
    Vector3 Center() const { return _center; }
    /// Sets the centre.
    void SetCenter(Vector3 center);
    /// Radius in local units.
    float Radius() const { return _radius; }
    /// Sets the radius.
    void SetRadius(float radius);
    /// Full height including both caps, local units.
    float Height() const { return _height; }
    /// Sets the height.
    void SetHeight(float height);
    /// Axis: 0 x, 1 y, 2 z.
    int Direction() const { return _direction; }
    /// Sets the axis.
    void SetDirection(int direction);

protected:
    void DescribeShape(detail::ShapeDesc& out) const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
