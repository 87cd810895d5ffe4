#pragma once

#include "engine/math/Vector3.h"

/// Evaluation of cubic Bezier curves p0..p3.
class CubicBezierUtils {
public:
    /// (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3.
    static engine::Vector3 EvalBezierPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                           engine::Vector3 p3, float t) {
        const float s = 1.0f - t;
        return s * s * s * p0 + 3.0f * s * s * t * p1 + 3.0f * s * t * t * p2 + t * t * t * p3;
    }
    /// 3(1-t)^2 (p1 - p0) + 6(1-t) t (p2 - p1) + 3 t^2 (p3 - p2).
    static engine::Vector3 EvalBezierTangent(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                             engine::Vector3 p3, float t) {
        const float s = 1.0f - t;
        return 3.0f * s * s * (p1 - p0) + 6.0f * s * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
    }
};
