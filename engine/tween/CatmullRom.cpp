/*
 * Evaluates a smooth curve through a list of points by mapping overall progress to one segment and
 * a local parameter, then blending four neighbouring points with a cubic.
 */
#include "engine/tween/CatmullRom.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 CatmullRom::Point(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-1.0f * p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRom::Evaluate(const std::vector<Vector3>& points, float progress) {
    const int n = static_cast<int>(points.size());
    if (n == 0) return Vector3::Zero();
    if (n == 1) return points[0];
    const int segments = n - 1;
    const float s = progress * static_cast<float>(segments);
    // With 4 points and progress 0.5, s is 1.5, giving segment 1 and u = 0.5. The clamp keeps
    // progress 1 in the last segment, with u = 1.
    const int i = std::clamp(static_cast<int>(std::floor(s)), 0, segments - 1);
    const float u = s - static_cast<float>(i);
    const Vector3 p0 = points[std::max(i - 1, 0)];
    const Vector3 p3 = points[std::min(i + 2, n - 1)];
    return Point(u, p0, points[i], points[i + 1], p3);
}

}  // namespace engine
