#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Point, triangle and box helpers shared by physics, painting and rendering.
struct Geometry {
    /// Barycentric weights (u, v, w) of p on triangle abc, p taken as on or near its plane; (1, 0, 0) for a
    /// degenerate triangle.
    static Vector3 Barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
    /// The point of triangle abc nearest to p.
    static Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
    /// The axis-aligned box around a local box placed by an affine matrix.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);
};

}  // namespace engine
