#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Box-shaped collider.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    /// Centre in local units.
    Vector3 Center() const { return _center; }
    /// Sets the centre.
    void SetCenter(Vector3 center);
    /// Edge lengths in local units.
    Vector3 Size() const { return _size; }
    /// Sets the edge lengths.
    void SetSize(Vector3 size);

protected:
    void DescribeShape(detail::ShapeDesc& out) const override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::One();
};

}  // namespace engine
