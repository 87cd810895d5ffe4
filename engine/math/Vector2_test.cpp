/*
 * Fixes the edge behaviour of the float and integer vectors: cut-offs, tolerances, signs, rounding
 * and conversions. EXPECT_EQ on Vector2 goes through its tolerant operator==, so those checks
 * accept tiny rounding differences, while Vector2Int compares exactly.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "engine/math/detail/TestMatchers.h"

#include <unordered_set>

namespace engine {
namespace {

TEST(Vector2, NormalizeEqualityAndAngles) {
    // A length equal to the cut-off still gives zero, since Normalized requires a strictly greater
    // length.
    EXPECT_EQ(Vector2(1e-5f, 0).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2(3, 4).Normalized(), Vector2(0.6f, 0.8f));
    // The two offsets straddle the equality limit of about 1e-10 on squared distance: 0.9e-5
    // squared is 8.1e-11, and 1.1e-5 squared is 1.21e-10.
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1.0f + 0.9e-5f, 1));
    EXPECT_TRUE(Vector2(1, 1) != Vector2(1.0f + 1.1e-5f, 1));
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);  // counter-clockwise
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    // The dot product is -1, so the factor is 2 and y becomes 2 * 1 - 1 = 1, with x unchanged.
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up()), Vector2(1, 1));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4.0f), Vector2(0, 4));
    EXPECT_EQ(Vector2::ClampMagnitude({0, 10}, 4.0f), Vector2(0, 4));

    Vector2 x{}, velocity{};
    // The same velocity variable must carry over between calls. The 300 steps of 1/60 second make
    // 5 seconds, 25 times the smooth time.
    for (int i = 0; i < 300; ++i) x = Vector2::SmoothDamp(x, {1, 1}, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(x.x, 1.0f, 1e-3f);
}

TEST(Vector4, NormalizeCutOffAndNarrowing) {
    EXPECT_EQ(Vector4(0, 0, 0, 1e-5f).Normalized(), Vector4::Zero());
    EXPECT_EQ(Vector4(0, 0, 0, 2).Normalized(), Vector4(0, 0, 0, 1));
    const Vector4 fromPoint = Vector3(1, 2, 3);
    EXPECT_EQ(fromPoint, Vector4(1, 2, 3, 0));
    const Vector3 back = Vector4(1, 2, 3, 4);
    EXPECT_EQ(back, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
    // Dot product 8 over squared length 4 gives 2, and 2 times the axis puts 4 in w.
    EXPECT_EQ(Vector4::Project({1, 2, 3, 4}, {0, 0, 0, 2}), Vector4(0, 0, 0, 4));
}

TEST(VectorInt, ArithmeticRoundingAndHashing) {
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));  // truncates towards zero
    EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, -2.5f}), Vector3Int(0, 2, -2));
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 1.5f, 2.0f}), Vector3Int(-1, 1, 2));
    EXPECT_EQ(Vector2Int::CeilToInt({-0.5f, 1.5f}), Vector2Int(0, 2));
    EXPECT_EQ(Vector3Int(3, 4, 0).Magnitude(), 5.0f);
    EXPECT_EQ(Vector3Int(1, 2, 3).SqrMagnitude(), 14);
    Vector3Int c{5, -5, 1};
    c.Clamp({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(c, Vector3Int(2, 0, 1));
    const Vector3 asFloat = Vector3Int(1, 2, 3);
    EXPECT_EQ(asFloat, Vector3(1, 2, 3));
    EXPECT_EQ(static_cast<Vector2Int>(Vector3Int(1, 2, 3)), Vector2Int(1, 2));
    // The repeated cell collapses into one entry, while the same components in another order stay
    // separate.
    std::unordered_set<Vector3Int> cells{{1, 2, 3}, {1, 2, 3}, {3, 2, 1}};
    EXPECT_EQ(cells.size(), 2u);
    std::unordered_set<Vector2Int> flat{{1, 2}, {2, 1}, {-1, -2}};
    EXPECT_EQ(flat.size(), 3u);
}

}  // namespace
}  // namespace engine
