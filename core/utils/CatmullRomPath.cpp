/*
 * Turns control points into a fixed list of samples on construction, then answers position queries
 * from those samples alone. Each curve piece needs four neighbouring points and runs only between
 * the middle two, which shapes both the border points and the index limits.
 */
#include "core/utils/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/tween/CatmullRom.h"

namespace Game::Utils {

using engine::Vector3;

CatmullRomPath::CatmullRomPath(std::vector<Vector3>& controlPoints, bool addBorderPoints, int segmentsPerCurve,
                               bool loop)
    : _segmentsPerCurve(segmentsPerCurve), _loop(loop) {
    if (addBorderPoints && !controlPoints.empty()) {
        // Copied by value, since the insertion can move the list's storage. Doubling the ends lets
        // the curve reach the first and last points, which would otherwise only steer it.
        const Vector3 first = controlPoints.front();
        const Vector3 last = controlPoints.back();
        controlPoints.insert(controlPoints.begin(), first);
        controlPoints.push_back(last);
    }
    _controlPoints = controlPoints;
    // Must come last: sampling reads the stored control points, the segment count and the loop
    // flag.
    _pathPoints = GetPathPoints();
}

Vector3 CatmullRomPath::GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    return engine::CatmullRom::Point(t, p0, p1, p2, p3);
}

void CatmullRomPath::AddCurvePoints(std::vector<Vector3>& out, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) const {
    // Starts at 1 because t = 0 would repeat the end of the previous piece. With 4 segments the
    // samples lie at 0.25, 0.5, 0.75 and 1.
    for (int k = 1; k <= _segmentsPerCurve; ++k)
        out.push_back(
                GetCatmullRomPosition(static_cast<float>(k) / static_cast<float>(_segmentsPerCurve), p0, p1, p2, p3));
}

std::vector<Vector3> CatmullRomPath::GetPathPoints() const {
    std::vector<Vector3> out;
    const std::size_t n = _controlPoints.size();
    if (n < 4) {
        engine::Log::Warning("Catmull-Rom requires at least 4 control points.");
        return out;
    }
    const auto& p = _controlPoints;
    // Slides a window of four over the points, so 6 points give 3 pieces. The limit is written as
    // i + 3 < n to avoid subtracting from an unsigned size.
    for (std::size_t i = 0; i + 3 < n; ++i) AddCurvePoints(out, p[i], p[i + 1], p[i + 2], p[i + 3]);
    if (_loop) {
        // These two pieces wrap around: the first runs from the second-to-last point to the last,
        // the second from the last back to p[0].
        AddCurvePoints(out, p[n - 3], p[n - 2], p[n - 1], p[0]);
        AddCurvePoints(out, p[n - 2], p[n - 1], p[0], p[1]);
    }
    return out;
}

Vector3 CatmullRomPath::Lerp(float normalizedTime) const {
    const int n = static_cast<int>(_pathPoints.size());
    if (n == 0) return Vector3::Zero();
    // Eases that overshoot would otherwise read outside the samples.
    const float t = std::isnan(normalizedTime) ? 0.0f : std::clamp(normalizedTime, 0.0f, 1.0f);
    // Too few samples for a four-point window, so one is picked by rounding: with 3 samples, 0.5
    // gives index 1.
    if (n < 4) return _pathPoints[static_cast<std::size_t>(std::lround(t * static_cast<float>(n - 1)))];
    const float s = static_cast<float>(n - 3) * t;
    // Ten samples form 7 pieces. At t = 0.5, s is 3.5, so piece 3 is read halfway. At t = 1, s is
    // 7, and the limit of 6 keeps q[i + 3] inside the list while u becomes 1, the end of the last
    // piece.
    const int i = std::min(static_cast<int>(std::floor(s)), n - 4);
    const float u = s - static_cast<float>(i);
    const auto& q = _pathPoints;
    return GetCatmullRomPosition(u, q[i], q[i + 1], q[i + 2], q[i + 3]);
}

}  // namespace Game::Utils
