/*
 * Checks the geometry helpers against hand-computed points and the random ones against the bounds
 * their results must keep. Most tests need no engine scene, since the functions take plain
 * vectors; only the transform-based plane uses the fixture. Degenerate input such as zero
 * directions, equal ends and very short segments is tested beside the ordinary cases.
 */
#include "core/utils/VectorUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(VectorUtils, NearestPointsAndSegments) {
    EXPECT_EQ(VectorUtils::NearestPointOnLine({0, 1, 0}, {2, 0, 0}, {5, 3, 0}), Vector3(5, 1, 0));
    // A zero direction leaves only the line's own point.
    EXPECT_EQ(VectorUtils::NearestPointOnLine({0, 1, 0}, Vector3::Zero(), {5, 3, 0}), Vector3(0, 1, 0));
    // The projection falls at 9, beyond the end at 4, and is clamped back; the next check does the
    // same before the start.
    EXPECT_EQ(VectorUtils::NearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {9, 1, 0}), Vector3(4, 0, 0));
    EXPECT_EQ(VectorUtils::NearestPointOnFiniteLine({0, 0, 0}, {4, 0, 0}, {-9, 1, 0}), Vector3(0, 0, 0));
    // Equal ends have no direction, yet the result must be that point and not a NaN.
    EXPECT_EQ(VectorUtils::NearestPointOnFiniteLine({1, 1, 1}, {1, 1, 1}, {9, 1, 0}), Vector3(1, 1, 1));

    struct Case {
        Vector3 p, a, b, closest;
    };
    // The first three rows give u = 0.5, -0.5 and 2.5: inside, before a and past b. The last
    // segment has squared length 0.0001, below the 0.001 cutoff.
    const Case cases[] = {
            {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}},
            {{-1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}},
            {{5, 1, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}},
            {{0.01f, 3, 0}, {0, 0, 0}, {0.01f, 0, 0}, {0, 0, 0}},  // too short: measured from a
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VectorUtils::ClosestPointOnLineSegment(c.p, c.a, c.b), c.closest);
        // Measuring to the expected point ties both distance functions to the same closest point.
        EXPECT_FLOAT_EQ(VectorUtils::DistancePointToLineSegment(c.p, c.a, c.b), Vector3::Distance(c.p, c.closest));
        EXPECT_FLOAT_EQ(VectorUtils::SqrDistancePointToLineSegment(c.p, c.a, c.b), (c.p - c.closest).SqrMagnitude());
    }
    const Vector3 pts[] = {{0, 0, 0}, {2, 4, 6}};
    EXPECT_EQ(VectorUtils::CenterOfVectors(pts), Vector3(1, 2, 3));
    EXPECT_EQ(VectorUtils::CenterOfVectors({}), Vector3::Zero());
    const engine::Ray ray = VectorUtils::VectorsToRay({1, 0, 0}, {1, 0, 5});
    // The offset (0, 0, 5) must come back as a unit direction.
    EXPECT_EQ(ray.direction, Vector3::Forward());
}

TEST(VectorUtils, PlanesAndRandomPoints) {
    const engine::Plane p = VectorUtils::CreatePlane({0, 1, 0}, {0, 0, 2}, 1.5f);
    EXPECT_EQ(p.normal, Vector3::Forward());
    EXPECT_FLOAT_EQ(p.distance, -3.0f);  // through (0, 1, 3): forward itself, not normalised, is scaled

    // A fixed seed makes the 200 draws repeat from run to run.
    engine::Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        const Vector3 q = VectorUtils::RandomPointOnPlane({1, 2, 3}, {0, 2, 0}, 0.5f);
        // The normal points along y, so every point must keep the centre's y of 2; its length of 2
        // must not affect the radius.
        ASSERT_NEAR(q.y, 2.0f, 1e-5f);
        ASSERT_NEAR(Vector3::Distance(q, {1, 2, 3}), 0.5f, 1e-5f);
        const Vector3 r = VectorUtils::GetRandomPointOnLine({0, 0, 0}, {0, 0, 4});
        ASSERT_GE(r.z, 0.0f);
        // Both bounds are accepted, since a draw may land on an end of the segment.
        ASSERT_LE(r.z, 4.0f);
        const float v = VectorUtils::RangedRandom({2, 3});
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
    }
    // A zero (or too short) normal defines no plane: the centre comes back instead of looping for ever.
    EXPECT_EQ(VectorUtils::RandomPointOnPlane({1, 2, 3}, Vector3::Zero(), 1.0f), Vector3(1, 2, 3));
    // A length of 1e-6 is under the 1e-5 normalising limit, so this normal counts as zero too.
    EXPECT_EQ(VectorUtils::RandomPointOnPlane({1, 2, 3}, {0, 1e-6f, 0}, 1.0f), Vector3(1, 2, 3));
}

TEST(VectorUtils, SettersAndRanges) {
    EXPECT_EQ(VectorUtils::SetX(Vector3(1, 2, 3), 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorUtils::SetY(Vector2(1, 2), 9), Vector2(1, 9));
    EXPECT_EQ(VectorUtils::SetXZ(Vector3(1, 2, 3), 7, 8), Vector3(7, 2, 8));
    EXPECT_EQ(VectorUtils::SetYZ(Vector3(1, 2, 3), 7, 8), Vector3(1, 7, 8));
    EXPECT_TRUE(VectorUtils::IsZero(Vector3::Zero()));
    // IsZero compares exactly, with no tolerance, so even 1e-30 is not zero.
    EXPECT_FALSE(VectorUtils::IsZero({0, 1e-30f, 0}));
    EXPECT_FLOAT_EQ(VectorUtils::RangedLerp({2, 4}, 0.5f), 3);
    // t = 2 is limited to 1 and gives the upper end, not 6.
    EXPECT_FLOAT_EQ(VectorUtils::RangedLerp({2, 4}, 2.0f), 4);
    EXPECT_EQ(VectorUtils::RangedMin({2, 4}), 2);
    EXPECT_EQ(VectorUtils::RangedMax({2, 4}), 4);
}

class VectorUtilsScene : public engine::test::EngineFixture {};

TEST_F(VectorUtilsScene, PlaneInFrontOfATransform) {
    engine::GameObject* go = engine::GameObject::Create("Viewer");
    const engine::Plane p = VectorUtils::CreatePlaneInFrontOfTransform(*go->GetTransform(), 2);
    EXPECT_EQ(p.normal, Vector3::Forward());
    // A new object sits at the origin facing +z, so the plane 2 units ahead passes through (0, 0,
    // 2).
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({0, 0, 2}), 0.0f);
}

}  // namespace
