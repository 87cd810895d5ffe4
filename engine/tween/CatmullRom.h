#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// Uniform Catmull-Rom curves: smooth curves that pass through their control points.
class CatmullRom {
public:
    /// Point at t in [0, 1] of the segment from p1 to p2, shaped by p0 and p3.
    static Vector3 Point(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    /// Point at progress in [0, 1] of the curve through every point, each segment taking an equal
    /// share of the progress; the end points double as their own outer neighbours. Progress
    /// outside [0, 1] extrapolates the end segments; one point gives that point, none gives zero.
    static Vector3 Evaluate(const std::vector<Vector3>& points, float progress);
};

}  // namespace engine
