#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

/// Geometry on quadratic Bezier curves p0, p1, p2 (t = 0 at p0, 1 at p2); t is never clamped unless stated.
class QuadBezierUtils {
public:
    /// Real roots of a quadratic, or parameters where a curve crosses a plane.
    struct Roots {
        float t0 = 0.0f;
        float t1 = 0.0f;
        int count = 0;  ///< 0, 1 or 2
    };
    /// The two halves of a split curve: (p0, q0, m) and (m, q1, p2).
    struct Split {
        engine::Vector3 p0, q0, m, q1, p2;
    };

    /// The curve point at t.
    static engine::Vector3 EvalBezierPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
        const float s = 1.0f - t;
        return p1 + s * s * (p0 - p1) + t * t * (p2 - p1);
    }
    /// First derivative at t (not normalised).
    static engine::Vector3 EvalBezierTangent(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
        return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
    }
    /// The constant second derivative.
    static engine::Vector3 EvalBezierSecondDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
        return 2.0f * (p0 - 2.0f * p1 + p2);
    }
    /// Parameter of the point of the unbounded curve nearest to target (may lie outside 0..1).
    static float EvalClosestPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 target);
    /// EvalClosestPoint clamped to 0..1.
    static float EvalClosestPointClamped(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                         engine::Vector3 target);
    /// Parameters where the unbounded curve crosses the plane through planePoint with normal planeNormal.
    static Roots EvalPlaneIntersection(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                       engine::Vector3 planePoint, engine::Vector3 planeNormal);
    /// Length of the polyline through segmentCount + 1 evenly spaced parameters from tBegin to tEnd; 0 for
    /// fewer than one segment.
    static float EvalApproxArcLength(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float tBegin,
                                     float tEnd, int segmentCount);
    /// The two quadratic halves at t.
    static Split SplitAt(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    /// Axis-aligned box of the curve between t = 0 and 1.
    static engine::Bounds EvalBounds(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    /// Real roots of a t^2 + b t + c = 0 (a = 0 is solved as the linear equation).
    static Roots SolveQuadratic(float a, float b, float c);
    /// Real roots of t^3 + a t^2 + b t + c = 0 as (r0, r1, r2, count), count 1 or 3.
    static engine::Vector4 SolveCubic(float a, float b, float c);
};
