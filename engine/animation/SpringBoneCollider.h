#pragma once

#include "engine/content/EnumNames.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
struct RecordFields;

/// A shape that spring bones keep out of: a sphere, a capsule or a box in its object's space. It takes part while
/// it is enabled and its object is active; the bones read its pose once per simulation step.
class SpringBoneCollider : public MonoBehaviour {
public:
    enum class Shape { Sphere = 0, Capsule = 1, Box = 2 };

    /// The shape in world space, as the bones test against it.
    struct WorldShape {
        Shape shape = Shape::Sphere;
        Vector3 a, b;                ///< sphere and box centre (a); capsule segment ends (a, b)
        float radius = 0.0f;         ///< sphere and capsule
        Quaternion inverseRotation;  ///< box: world to box axes
        Vector3 halfExtents;         ///< box, world units
    };

    Shape GetShape() const { return _shape; }
    void SetShape(Shape shape) { _shape = shape; }
    /// Centre in the object's space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    /// Sphere and capsule radius, object units.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius < 0.0f ? 0.0f : radius; }
    /// Capsule length from cap to cap along Direction, object units.
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height < 0.0f ? 0.0f : height; }
    /// Capsule axis: 0 x, 1 y, 2 z.
    int Direction() const { return _direction; }
    void SetDirection(int axis) { _direction = axis < 0 || axis > 2 ? 1 : axis; }
    /// Box size, object units.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    /// The shape at the object's current pose. Radii scale with the largest axis of the object's scale; a box's
    /// extents with each axis.
    WorldShape GetWorldShape() const;
    /// Moves a sphere (centre point, radius) out of the shape onto its surface; false when they do not overlap.
    static bool PushOut(const WorldShape& shape, Vector3& point, float radius);

private:
    friend struct RecordFields<SpringBoneCollider>;  // serialized fields, listed where the type registers
    Shape _shape = Shape::Sphere;
    Vector3 _center;
    float _radius = 0.05f;
    float _height = 0.2f;
    int _direction = 1;
    Vector3 _size{0.1f, 0.1f, 0.1f};
};

ENGINE_ENUM_NAMES(SpringBoneCollider::Shape, Sphere, Capsule, Box)

}  // namespace engine
