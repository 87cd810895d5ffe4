/*
 * Checks the quadratic Bezier helpers, and two cubic Bezier evaluations, on curves simple enough
 * to work out by hand. An arch and a bowl serve as shared constant curves, and straight or
 * collapsed ones cover the degenerate branches. Nearest points are compared with a dense scan of
 * the curve, while the root solvers are also called directly with known polynomials.
 */
#include "core/utils/QuadBezierUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/utils/CubicBezierUtils.h"

namespace {

using engine::Vector3;
using engine::Vector4;

// In t the arch is x = 2t, y = 4t(1 - t), with its top at (1, 1), half the height of p1.
const Vector3 kArchP0{0, 0, 0}, kArchP1{1, 2, 0}, kArchP2{2, 0, 0};
// x = 2t - 1, y = x^2: a bowl opening upwards.
const Vector3 kBowlP0{-1, 1, 0}, kBowlP1{0, -1, 0}, kBowlP2{1, 1, 0};

TEST(QuadBezierUtils, PointTangentAndBounds) {
    EXPECT_EQ(QuadBezierUtils::EvalBezierPoint(kArchP0, kArchP1, kArchP2, 0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(QuadBezierUtils::EvalBezierTangent(kArchP0, kArchP1, kArchP2, 0.5f), Vector3(2, 0, 0));
    EXPECT_EQ(QuadBezierUtils::EvalBezierSecondDerivative(kArchP0, kArchP1, kArchP2), Vector3(0, -8, 0));
    const engine::Bounds arch = QuadBezierUtils::EvalBounds(kArchP0, kArchP1, kArchP2);
    EXPECT_EQ(arch.Min(), Vector3(0, 0, 0));
    // The top is the curve's own height of 1, not the control point's 2.
    EXPECT_EQ(arch.Max(), Vector3(2, 1, 0));
    // p1 inside the end points' box: exactly that box.
    const engine::Bounds inside = QuadBezierUtils::EvalBounds({0, 0, 0}, {1, 0.5f, 0.5f}, {2, 1, 1});
    EXPECT_EQ(inside.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(inside.Max(), Vector3(2, 1, 1));

    EXPECT_EQ(CubicBezierUtils::EvalBezierPoint({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f),
              Vector3(0.5f, 0.75f, 0));
    // At t = 0 a cubic's derivative is three times the first control leg.
    EXPECT_EQ(CubicBezierUtils::EvalBezierTangent({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.0f), Vector3(0, 3, 0));
}

// Independent reference for the solver: scans t from -1 to 2 in steps of 1/4000. That spacing is
// finer than the 1e-3 tolerance, and the range reaches past both ends because EvalClosestPoint is
// unbounded.
float BruteForceNearest(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 target) {
    float best = 0, bestSq = 1e30f;
    for (int i = -4000; i <= 8000; ++i) {
        const float t = i / 4000.0f;
        const float sq = (QuadBezierUtils::EvalBezierPoint(p0, p1, p2, t) - target).SqrMagnitude();
        if (sq < bestSq) {
            bestSq = sq;
            best = t;
        }
    }
    return best;
}

TEST(QuadBezierUtils, ClosestPointIsTheTrulyNearest) {
    // On the curve, convex side, and the concave side where the cubic has three roots.
    const Vector3 targets[] = {QuadBezierUtils::EvalBezierPoint(kBowlP0, kBowlP1, kBowlP2, 0.3f),
                               {0.1f, 2, 0},
                               {-0.3f, 3, 0},
                               {0.5f, -2, 1},
                               {2, 0, 0}};
    for (const Vector3& target : targets) {
        const float t = QuadBezierUtils::EvalClosestPoint(kBowlP0, kBowlP1, kBowlP2, target);
        EXPECT_NEAR(t, BruteForceNearest(kBowlP0, kBowlP1, kBowlP2, target), 1e-3f) << target.x << "," << target.y;
    }
    // The target is the arch's own point at t = 0.25, so the distance there is zero.
    EXPECT_NEAR(QuadBezierUtils::EvalClosestPoint(kArchP0, kArchP1, kArchP2, {0.5f, 0.75f, 0}), 0.25f, 1e-4f);
    // Far behind p0 along the start direction.
    EXPECT_EQ(QuadBezierUtils::EvalClosestPointClamped(kArchP0, kArchP1, kArchP2, {-10, -20, 0}), 0.0f);
    EXPECT_EQ(QuadBezierUtils::EvalClosestPointClamped(kArchP0, kArchP1, kArchP2, {30, -20, 0}), 1.0f);
}

TEST(QuadBezierUtils, StraightCurvesHaveAFiniteClosestPoint) {
    // p1 midway makes the curve a line: the cubic's leading coefficient vanishes.
    const Vector3 a{0, 0, 0}, mid{1, 0, 0}, b{2, 0, 0};
    // Here A is (1, 0, 0) and D is (-1.5, -1, 0), so t = 1.5 / 2 = 0.75. The offset across the
    // line plays no part.
    EXPECT_FLOAT_EQ(QuadBezierUtils::EvalClosestPoint(a, mid, b, {1.5f, 1, 0}), 0.75f);
    EXPECT_FLOAT_EQ(QuadBezierUtils::EvalClosestPoint(a, mid, b, {-2, 5, 0}), -1.0f);
    EXPECT_EQ(QuadBezierUtils::EvalClosestPointClamped(a, mid, b, {-2, 5, 0}), 0.0f);
    EXPECT_EQ(QuadBezierUtils::EvalClosestPoint(a, a, a, {1, 1, 1}), 0.0f);  // a single point
}

TEST(QuadBezierUtils, PlaneCrossingsAndQuadraticRoots) {
    // The coefficients are 4, -4, 1, so the discriminant is 16 - 16 = 0 and the plane touches the
    // bowl once, at 4 / 8.
    const auto touch = QuadBezierUtils::EvalPlaneIntersection(kBowlP0, kBowlP1, kBowlP2, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(touch.count, 1);
    EXPECT_FLOAT_EQ(touch.t0, 0.5f);
    const auto miss = QuadBezierUtils::EvalPlaneIntersection(kBowlP0, kBowlP1, kBowlP2, {0, -1, 0}, {0, 1, 0});
    EXPECT_EQ(miss.count, 0);
    EXPECT_EQ(miss.t0, 0.0f);
    EXPECT_EQ(miss.t1, 0.0f);
    // The normal of length 2 gives 8, -8, 1.5, whose roots 12 / 16 and 3 / 12 are the same as for
    // a unit normal. The roots come back unsorted, the larger one first here.
    const auto two = QuadBezierUtils::EvalPlaneIntersection(kBowlP0, kBowlP1, kBowlP2, {0, 0.25f, 0}, {0, 2, 0});
    EXPECT_EQ(two.count, 2);
    EXPECT_FLOAT_EQ(two.t0, 0.75f);
    EXPECT_FLOAT_EQ(two.t1, 0.25f);
    // A plane along the curve's bend: the squared term vanishes and the crossing is the linear root.
    const auto linear = QuadBezierUtils::EvalPlaneIntersection(kBowlP0, kBowlP1, kBowlP2, {0.5f, 0, 0}, {1, 0, 0});
    EXPECT_EQ(linear.count, 1);
    EXPECT_FLOAT_EQ(linear.t0, 0.75f);
    // 0 = 1 has no solution, so no root is reported.
    EXPECT_EQ(QuadBezierUtils::SolveQuadratic(0, 0, 1).count, 0);
    const auto q = QuadBezierUtils::SolveQuadratic(1, -3, 2);
    EXPECT_EQ(q.count, 2);
    EXPECT_FLOAT_EQ(q.t0, 2.0f);
    EXPECT_FLOAT_EQ(q.t1, 1.0f);
    EXPECT_EQ(QuadBezierUtils::SolveQuadratic(1, 0, 1).count, 0);
    // A nearly straight curve (squared term from rounding) still crosses where its line does.
    const auto straight = QuadBezierUtils::EvalPlaneIntersection({0, 1, 0}, {0.2f, 1, 0}, {0.4f, 1, 0}, {0.3f, 1, 0},
                                                                 {1, 0, 0});
    // A squared term left by rounding would add a second, far-off root, so whichever root lies
    // nearer to 0.75 is the one checked.
    const float crossing = straight.count == 1 || std::abs(straight.t0 - 0.75f) < std::abs(straight.t1 - 0.75f)
                                   ? straight.t0
                                   : straight.t1;
    EXPECT_NEAR(crossing, 0.75f, 1e-5f);
    // The square root and b agree in almost every digit here, so subtracting them would lose the
    // answer. The form 2c / (-b - root) gives -0.6 / -0.8 = 0.75.
    const auto tiny = QuadBezierUtils::SolveQuadratic(1e-8f, 0.4f, -0.3f);
    EXPECT_NEAR(tiny.t0, 0.75f, 1e-5f);
    // NaN fails each comparison in the solver and must end as no roots.
    EXPECT_EQ(QuadBezierUtils::SolveQuadratic(std::nanf(""), 0, 1).count, 0);
}

TEST(QuadBezierUtils, CubicRoots) {
    const Vector4 three = QuadBezierUtils::SolveCubic(-6, 11, -6);  // (t-1)(t-2)(t-3)
    ASSERT_EQ(three.w, 3.0f);
    std::vector<float> roots{three.x, three.y, three.z};
    // The solver returns the roots in the order of its trigonometric formula, not by size.
    std::sort(roots.begin(), roots.end());
    EXPECT_NEAR(roots[0], 1.0f, 1e-4f);
    EXPECT_NEAR(roots[1], 2.0f, 1e-4f);
    EXPECT_NEAR(roots[2], 3.0f, 1e-4f);
    // t^3 = 8 has one real root, which takes the cube-root branch.
    const Vector4 one = QuadBezierUtils::SolveCubic(0, 0, -8);
    EXPECT_EQ(one.w, 1.0f);
    EXPECT_NEAR(one.x, 2.0f, 1e-5f);
}

TEST(QuadBezierUtils, ArcLengthAndSplit) {
    const Vector3 a{0, 0, 0}, mid{1, 0, 0}, b{2, 0, 0};
    // The straight curve is 2 long and evenly spaced in t, so its second half measures 1.
    EXPECT_NEAR(QuadBezierUtils::EvalApproxArcLength(a, mid, b, 0.5f, 1.0f, 16), 1.0f, 1e-5f);
    EXPECT_EQ(QuadBezierUtils::EvalApproxArcLength(a, mid, b, 0.0f, 1.0f, 0), 0.0f);
    const float arch = QuadBezierUtils::EvalApproxArcLength(kArchP0, kArchP1, kArchP2, 0, 1, 16);
    EXPECT_GT(arch, 2.8f);                    // longer than the 2-unit chord ...
    // The two control legs are each sqrt(5) long, which bounds the curve from above.
    EXPECT_LT(arch, 2.0f * std::sqrt(5.0f));  // ... shorter than the control polygon

    // Splitting at 0 collapses the first half onto p0 and leaves the second half equal to the
    // whole curve.
    const auto s0 = QuadBezierUtils::SplitAt(kArchP0, kArchP1, kArchP2, 0.0f);
    EXPECT_EQ(s0.q0, kArchP0);
    EXPECT_EQ(s0.m, kArchP0);
    EXPECT_EQ(s0.q1, kArchP1);
    EXPECT_EQ(s0.p2, kArchP2);
    const auto half = QuadBezierUtils::SplitAt(kArchP0, kArchP1, kArchP2, 0.5f);
    EXPECT_EQ(half.m, Vector3(1, 1, 0));
    // The first half at its own 0.5 is the original at 0.25.
    EXPECT_EQ(QuadBezierUtils::EvalBezierPoint(half.p0, half.q0, half.m, 0.5f),
              QuadBezierUtils::EvalBezierPoint(kArchP0, kArchP1, kArchP2, 0.25f));
}

}  // namespace
