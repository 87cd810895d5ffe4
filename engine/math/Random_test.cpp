/*
 * Checks seeded random generation for repeatability, range bounds and the shape of geometric
 * samples. Seeds or states are set explicitly before the checked draws, so the statistical bounds
 * see the same numbers on each run. Exact end values are reached through hand-set states, since
 * ordinary sampling would rarely hit them.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Takes the generator by value, so the draws advance a copy and the caller's generator keeps its
// position.
std::vector<std::uint32_t> Draw(RandomGenerator g, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(g.NextUInt());
    return out;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draw(RandomGenerator(42), 20), Draw(RandomGenerator(42), 20));
    EXPECT_NE(Draw(RandomGenerator(42), 20), Draw(RandomGenerator(43), 20));
    RandomGenerator g(7);
    g.NextUInt();
    const RandomState saved = g.State();
    const auto first = Draw(g, 10);
    g.SetState(saved);
    EXPECT_EQ(Draw(g, 10), first);
    // The all-zero state would stick at zero; it is refused.
    g.SetState({});
    EXPECT_NE(g.NextUInt(), 0u);

    // The shared generator reseeds to the same sequence as an instance.
    Random::InitState(42);
    RandomGenerator same(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Value(), same.Value());
    const RandomState s = Random::State();
    const int a = Random::Range(0, 1000);
    Random::SetState(s);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(Random, IntegerRangesExcludeTheUpperEnd) {
    RandomGenerator g(1);
    struct Case {
        int min, max, lo, hi;
    };
    // The last row has reversed bounds: min 3 stays included and max 0 stays excluded, which
    // leaves 1 to 3.
    const Case cases[] = {{0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 6, 5, 5}, {3, 0, 1, 3}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = g.Range(c.min, c.max);
            ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
            ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // Bounds alone would accept a constant result, so the distinct values must fill the
        // interval: for -2 to 1 that is 1 - (-2) + 1 = 4.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.min << ".." << c.max;
    }
    EXPECT_EQ(g.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) EXPECT_LT(g.Range(INT_MIN, INT_MAX), INT_MAX);  // no overflow
}

TEST(Random, FloatRangesIncludeBothEnds) {
    RandomGenerator g;
    // Crafted states whose next output has all / none of the low 23 bits set.
    g.SetState({0, 0, 0, 0x7FFFF0u});
    EXPECT_EQ(g.Value(), 1.0f);
    g.SetState({0, 0, 0, 0x7FFFF0u});
    EXPECT_EQ(g.Range(0.1f, 0.7f), 0.7f);
    // The nonzero second word keeps this from being the all-zero state, which SetState refuses.
    g.SetState({0, 1, 0, 0});
    EXPECT_EQ(g.Value(), 0.0f);
    g.SetState({0, 1, 0, 0});
    EXPECT_EQ(g.Range(0.1f, 0.7f), 0.1f);

    g.InitState(3);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = g.Range(-2.0f, 4.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 4.0f);
        sum += v;
    }
    // The midpoint of -2 and 4 is 1, and the mean of 10000 uniform draws has a standard error near
    // 0.017.
    EXPECT_NEAR(sum / 10000, 1.0, 0.1);
}

TEST(Random, GeometricSamplesStayInsideTheirShapes) {
    RandomGenerator g(9);
    float maxInside = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float inside = g.InsideUnitSphere().Magnitude();
        ASSERT_LE(inside, 1.0f + 1e-6f);
        maxInside = std::max(maxInside, inside);
        ASSERT_NEAR(g.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(g.InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        const Quaternion q = g.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_GT(maxInside, 0.9f);
    const Color red = g.ColorHSV(0, 0, 1, 1, 1, 1);
    EXPECT_EQ(red, Color::Red());
    const Color c = g.ColorHSV(0, 1, 0, 1, 0.5f, 0.5f, 0.2f, 0.2f);
    // In HSV the largest colour component equals the value, here fixed at 0.5, whatever hue and
    // saturation are drawn.
    EXPECT_FLOAT_EQ(c.MaxColorComponent(), 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.2f);
}

}  // namespace
}  // namespace engine
