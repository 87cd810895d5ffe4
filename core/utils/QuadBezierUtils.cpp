/*
 * Solves nearest-point, plane-crossing, length, split and bounds questions on quadratic Bezier
 * curves. The geometric questions are reduced to polynomials in t: the nearest point goes through
 * SolveCubic and plane crossings through SolveQuadratic. Both solvers handle their degenerate
 * cases, and the functions keep no state.
 */
#include "core/utils/QuadBezierUtils.h"

#include <cmath>

#include "engine/math/Mathf.h"

using engine::Vector3;
using engine::Vector4;

namespace {

// std::pow gives NaN for a negative base with a fractional exponent, so the root is taken of the
// magnitude and the sign put back.
float Cbrt(float x) {
    const float r = std::pow(std::fabs(x), 0.33333334f);
    return x < 0.0f ? -r : r;
}

}  // namespace

float QuadBezierUtils::EvalClosestPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 target) {
    const Vector3 A = p1 - p0;
    const Vector3 B = p0 - 2.0f * p1 + p2;
    const Vector3 D = p0 - target;
    const float BB = Vector3::Dot(B, B);
    const float AA = Vector3::Dot(A, A);
    // A straight, evenly spaced curve (p1 midway) has B = 0 and the cubic degenerates; the curve is
    // then the line p0 + 2 t A, whose nearest point has a closed form.
    if (BB <= 1e-12f * AA || BB == 0.0f) {
        if (AA == 0.0f) return 0.0f;  // all three points coincide
        return -Vector3::Dot(A, D) / (2.0f * AA);
    }
    // The curve minus target is D + 2tA + t^2 B. It is perpendicular to the tangent where BB t^3 +
    // 3(A.B) t^2 + (2AA + D.B) t + A.D = 0; dividing by BB gives the monic form SolveCubic
    // expects.
    const float a = 3.0f * Vector3::Dot(A, B) / BB;
    const float b = (2.0f * AA + Vector3::Dot(D, B)) / BB;
    const float c = Vector3::Dot(A, D) / BB;
    const Vector4 roots = SolveCubic(a, b, c);
    // w holds the root count, 1 or 3; a single root is the minimum.
    if (roots.w < 2.0f) return roots.x;
    float best = roots.x;
    float bestSq = engine::Mathf::Infinity;
    // With three roots one is a local maximum of the distance, so the distances themselves must be
    // compared.
    for (int i = 0; i < 3; ++i) {
        const float t = roots[i];
        const float sq = (D + t * (2.0f * A + t * B)).SqrMagnitude();
        if (sq < bestSq) {
            bestSq = sq;
            best = t;
        }
    }
    return best;
}

float QuadBezierUtils::EvalClosestPointClamped(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 target) {
    const float t = EvalClosestPoint(p0, p1, p2, target);
    if (t < 0.0f) return 0.0f;
    if (t > 1.0f) return 1.0f;
    return t;
}

QuadBezierUtils::Roots QuadBezierUtils::EvalPlaneIntersection(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 planePoint,
                                                              Vector3 planeNormal) {
    // These are the coefficients of planeNormal . (curve(t) - planePoint). Scaling the normal
    // scales all three alike, so it need not have unit length.
    const float a = Vector3::Dot(planeNormal, p0 - 2.0f * p1 + p2);
    const float b = 2.0f * Vector3::Dot(planeNormal, p1 - p0);
    const float c = Vector3::Dot(planeNormal, p0 - planePoint);
    return SolveQuadratic(a, b, c);
}

float QuadBezierUtils::EvalApproxArcLength(Vector3 p0, Vector3 p1, Vector3 p2, float tBegin, float tEnd,
                                           int segmentCount) {
    if (segmentCount < 1) return 0.0f;
    Vector3 prev = EvalBezierPoint(p0, p1, p2, tBegin);
    const float step = (tEnd - tBegin) / static_cast<float>(segmentCount);
    float sum = 0.0f;
    for (int i = 1; i <= segmentCount; ++i) {
        // Each t is computed from i instead of by repeated adding, which would pile up rounding
        // error.
        const Vector3 point = EvalBezierPoint(p0, p1, p2, tBegin + static_cast<float>(i) * step);
        sum += (point - prev).Magnitude();
        prev = point;
    }
    return sum;
}

QuadBezierUtils::Split QuadBezierUtils::SplitAt(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float s = 1.0f - t;
    // q0 and q1 lie at t along the two control legs, and m at t between q0 and q1, which is the
    // curve point itself. Both halves share m.
    return {p0, s * p0 + t * p1, s * s * p0 + 2.0f * s * t * p1 + t * t * p2, s * p1 + t * p2, p2};
}

engine::Bounds QuadBezierUtils::EvalBounds(Vector3 p0, Vector3 p1, Vector3 p2) {
    Vector3 lo = Vector3::Min(p0, p2);
    Vector3 hi = Vector3::Max(p0, p2);
    // The curve never leaves the hull of its control points, so with p1 inside the end points' box
    // that box is already exact.
    const bool outside = p1.x < lo.x || p1.y < lo.y || p1.z < lo.z || p1.x > hi.x || p1.y > hi.y || p1.z > hi.z;
    if (outside) {
        for (int i = 0; i < 3; ++i) {
            const float d = p0[i] - 2.0f * p1[i] + p2[i];
            // The derivative on this axis is zero at u. For values 0, 2, 0, d is -4 and u is 0.5,
            // giving the extreme 1. With d = 0 the axis is linear, and u = 0 just repeats p0.
            float u = d != 0.0f ? (p0[i] - p1[i]) / d : 0.0f;
            if (u < 0.0f) u = 0.0f;
            if (u > 1.0f) u = 1.0f;
            const float s = 1.0f - u;
            const float v = s * s * p0[i] + 2.0f * s * u * p1[i] + u * u * p2[i];
            lo[i] = std::fmin(lo[i], v);
            hi[i] = std::fmax(hi[i], v);
        }
    }
    engine::Bounds b;
    b.center = (hi + lo) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
    return b;
}

QuadBezierUtils::Roots QuadBezierUtils::SolveQuadratic(float a, float b, float c) {
    // Without the squared term the equation is linear; the quadratic formula would divide by zero.
    if (a == 0.0f) {
        if (b == 0.0f) return {};
        return {-c / b, 0.0f, 1};
    }
    const float disc = b * b - 4.0f * a * c;
    if (disc > 0.0f) {
        // Each root from the form without cancellation: a nearly straight curve has a tiny squared term, and
        // (root - b) / 2a would lose every digit of its crossing.
        const float root = std::sqrt(disc);
        if (b >= 0.0f) return {2.0f * c / (-b - root), (-b - root) / (2.0f * a), 2};
        return {(root - b) / (2.0f * a), 2.0f * c / (root - b), 2};
    }
    if (disc == 0.0f) return {-b / (2.0f * a), 0.0f, 1};
    // Reached for a negative discriminant and also for NaN, which fails both comparisons above.
    return {};
}

Vector4 QuadBezierUtils::SolveCubic(float a, float b, float c) {
    // Substituting t = x - a/3 removes the squared term and leaves x^3 + px + q = 0; offset undoes
    // the shift. For (-6, 11, -6), p is -1, q is 0 and offset is 2, and the negative disc leads to
    // the roots 3, 1, 2 in that order.
    const float p = b - a * a / 3.0f;
    const float q = (2.0f * a * a - 9.0f * b) * a / 27.0f + c;
    const float disc = q * q + 4.0f * p * p * p / 27.0f;
    const float offset = -a / 3.0f;
    if (disc >= 0.0f) {
        const float root = std::sqrt(disc);
        const float u = (root - q) / 2.0f;
        const float w = (-root - q) / 2.0f;
        return {offset + Cbrt(u) + Cbrt(w), 0.0f, 0.0f, 1.0f};
    }
    // A negative disc implies p < 0, so both square roots are real. The clamp keeps rounding from
    // pushing the argument outside the domain of acos.
    const float phi = std::acos(engine::Mathf::Clamp(-q / 2.0f * std::sqrt(-27.0f / (p * p * p)), -1.0f, 1.0f)) / 3.0f;
    const float m = std::sqrt(-p / 3.0f);
    constexpr float kSqrt3 = 1.7320508f;
    return {offset + 2.0f * m * std::cos(phi), offset + m * (-kSqrt3 * std::sin(phi) - std::cos(phi)),
            offset + m * (kSqrt3 * std::sin(phi) - std::cos(phi)), 3.0f};
}
