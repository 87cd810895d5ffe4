/*
 * Covers the box, plane, ray and rectangle types with small figures that can be checked by hand.
 * Edge rules differ between them and are pinned here: Bounds counts its surface as inside, while
 * Rect, RectInt and BoundsInt leave out their max edge. Several checks build on earlier changes to
 * the same object, so their order matters.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/math/BoundsInt.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/detail/TestMatchers.h"

namespace engine {
namespace {

using detail::Near;

TEST(Bounds, GrowsContainsAndMeasures) {
    Bounds b({1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains({2, 2, 2}));  // the surface counts
    EXPECT_FALSE(b.Contains({2.01f, 1, 1}));
    b.Encapsulate(Vector3(-2, 1, 1));
    EXPECT_EQ(b.Min(), Vector3(-2, 0, 0));
    // The x range is now -2 to 2, so the centre moves from 1 to 0 although the high corner stayed
    // put.
    EXPECT_EQ(b.center, Vector3(0, 1, 1));
    b.Expand(2.0f);
    // Expand adds to the full size, one unit on each side, so (4, 2, 2) becomes (6, 4, 4) and the
    // box spans (-3, -1, -1) to (3, 3, 3).
    EXPECT_EQ(b.Size(), Vector3(6, 4, 4));
    EXPECT_TRUE(b.Intersects(Bounds({4, 1, 1}, {2, 2, 2})));  // touching faces
    // This box starts at x = 4.5, clear of the face at x = 3.
    EXPECT_FALSE(b.Intersects(Bounds({5, 1, 1}, {1, 1, 1})));
    EXPECT_EQ(b.ClosestPoint({10, 1, 1}), Vector3(3, 1, 1));
    // The nearest point is (3, 1, 1), 7 away, and 7 squared is 49.
    EXPECT_FLOAT_EQ(b.SqrDistance({10, 1, 1}), 49.0f);
    EXPECT_EQ(b.SqrDistance({0, 1, 1}), 0.0f);
}

TEST(Bounds, RayHitsReportTheEntryDistance) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // The faces lie at -1 and 1, so the first ray travels from z = -5 to -1. The diagonal one
    // enters at (-1, -1, 0) after 4 units on both x and y, a length of sqrt(16 + 16).
    const Case cases[] = {
            {Ray({0, 0, -5}, Vector3::Forward()), true, 4.0f},
            {Ray({0, 0, 5}, Vector3::Forward()), false, 0.0f},   // box behind
            {Ray({0, 0, 0}, Vector3::Up()), true, 0.0f},         // starts inside
            {Ray({0, 3, -5}, Vector3::Forward()), false, 0.0f},  // parallel, outside
            {Ray({-5, -5, 0}, {1, 1, 0}), true, std::sqrt(32.0f)},
    };
    for (const Case& c : cases) {
        float d = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit) << c.ray.origin;
        // The distance is compared for hits only, as IntersectRay leaves it untouched on a miss.
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 1e-5f) << c.ray.origin;
        }
    }
}

TEST(Plane, DistancesSidesAndRaycasts) {
    const Plane p(Vector3::Up() * 3.0f, Vector3(0, 2, 0));
    // The normal was passed with length 3 and is stored at unit length. The plane lies at y = 2,
    // and distance holds the negated offset, -2.
    EXPECT_EQ(p.normal, Vector3::Up());
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_TRUE(p.GetSide({0, 3, 0}));
    EXPECT_FALSE(p.SameSide({0, 3, 0}, {0, 1, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({4, 9, 4}), Vector3(4, 2, 4));
    float enter = 0;
    EXPECT_TRUE(p.Raycast(Ray({0, 10, 0}, Vector3::Down()), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_FALSE(p.Raycast(Ray({0, 10, 0}, Vector3::Up()), enter));
    // A ray pointing away reports no hit but still sets enter, to the negative distance back to
    // the plane. A parallel ray sets it to 0.
    EXPECT_FLOAT_EQ(enter, -8.0f);
    EXPECT_FALSE(p.Raycast(Ray({0, 10, 0}, Vector3::Right()), enter));
    EXPECT_EQ(enter, 0.0f);
    // The order of the three points decides which way the normal faces; swapping two of them would
    // turn it downwards.
    EXPECT_EQ(Plane({0, 0, 0}, {0, 0, 1}, {1, 0, 0}).normal, Vector3::Up());
    EXPECT_EQ(p.Flipped().normal, Vector3::Down());
    EXPECT_FLOAT_EQ(Plane::Translate(p, {0, 1, 0}).GetDistanceToPoint({0, 3, 0}), 0.0f);
    // The direction has length 9, yet the point moves by 2, so the ray normalises it.
    EXPECT_EQ(Ray({1, 1, 1}, {0, 0, 9}).GetPoint(2), Vector3(1, 1, 3));
}

TEST(Rect, EdgesContainmentAndOverlap) {
    Rect r(1, 2, 3, 4);
    EXPECT_EQ(r.XMax(), 4.0f);
    EXPECT_EQ(r.Center(), Vector2(2.5f, 4));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_FALSE(r.Contains(Vector2(4, 3)));  // the max edge is outside
    // r spans x 1 to 4 and y 2 to 6, so this one overlaps its corner by half a unit. The next only
    // touches at x = 4, which does not count.
    EXPECT_TRUE(r.Overlaps(Rect(3.5f, 5.5f, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1)));
    r.SetXMin(0);
    // Moving the low edge keeps the high one at 4, so the width grows from 3 to 4.
    EXPECT_EQ(r, Rect(0, 2, 4, 4));
    EXPECT_EQ(Rect::MinMaxRect(1, 1, 3, 4), Rect(1, 1, 2, 3));
    EXPECT_EQ(Rect::NormalizedToPoint(Rect(0, 0, 10, 20), {0.5f, 0.25f}), Vector2(5, 5));
    // 30 of 20 would be 1.5 and is clamped to 1.
    EXPECT_EQ(Rect::PointToNormalized(Rect(0, 0, 10, 20), {5, 30}), Vector2(0.5f, 1));
    EXPECT_EQ(Rect(2, 2, -2, -2).XMin(), 0.0f);  // negative sizes still give ordered edges

    const RectInt ri(0, 0, 3, 2);
    EXPECT_TRUE(ri.Contains({2, 1}));
    EXPECT_FALSE(ri.Contains({3, 1}));
    EXPECT_EQ(ri.AllPositionsWithin().size(), 6u);
    RectInt clipped(-1, -1, 3, 3);
    clipped.ClampToBounds(ri);
    // The rectangle spanned -1 to 2 on both axes; cutting it at 0 leaves a size of 2 by 2.
    EXPECT_EQ(clipped, RectInt(0, 0, 2, 2));

    const BoundsInt bi(0, 0, 0, 2, 2, 2);
    EXPECT_TRUE(bi.Contains({1, 1, 1}));
    EXPECT_FALSE(bi.Contains({2, 1, 1}));
    EXPECT_EQ(bi.AllPositionsWithin().size(), 8u);
    EXPECT_EQ(bi.Center(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace engine
