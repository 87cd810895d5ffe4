#pragma once

#include <vector>

#include "core/utils/IPath.h"

namespace Game::Utils {

/// A Catmull-Rom curve through control points, sampled once into PathPoints; Lerp runs a second
/// Catmull-Rom pass over the samples, which smooths them once more.
class CatmullRomPath : public IPath {
public:
    /// With addBorderPoints, copies of the first and last point are added to both ends of
    /// controlPoints (the caller's list changes); then samples the curve.
    CatmullRomPath(std::vector<engine::Vector3>& controlPoints, bool addBorderPoints, int segmentsPerCurve, bool loop);

    /// Position on the sampled path; progress 0 gives the second sample, 1 the second-to-last.
    /// Progress is held to [0, 1]; with fewer than 4 samples, the nearest sample (zero when none).
    engine::Vector3 Lerp(float normalizedTime) const override;
    /// The sampled positions.
    const std::vector<engine::Vector3>& PathPoints() const { return _pathPoints; }
    /// The control points after the border points were added.
    const std::vector<engine::Vector3>& ControlPoints() const { return _controlPoints; }

    /// Point of the uniform Catmull-Rom segment from p1 to p2 at t.
    static engine::Vector3 GetCatmullRomPosition(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                 engine::Vector3 p3);

private:
    std::vector<engine::Vector3> GetPathPoints() const;
    void AddCurvePoints(std::vector<engine::Vector3>& out, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                        engine::Vector3 p3) const;

    // A copy: the tween that uses this path may outlive the caller's list.
    std::vector<engine::Vector3> _controlPoints;
    int _segmentsPerCurve;
    bool _loop;
    std::vector<engine::Vector3> _pathPoints;
};

}  // namespace Game::Utils
