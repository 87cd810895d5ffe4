/*
 * Exercises Gradient through its public interface: blending, stepping and the empty case. Expected
 * values show that colour and alpha are sampled from separate lists.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include "engine/math/detail/TestMatchers.h"

namespace engine {
namespace {

using detail::Near;

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    const Gradient g({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}},  // out of order on purpose
                     {{1.0f, 0.0f}, {0.0f, 0.5f}});
    struct Case {
        float t;
        Color c;
    };
    // At 0.25 the colour is a quarter of the way from red to blue, while alpha, whose keys end at
    // 0.5, is already halfway down. Times outside the range repeat the end values.
    const Case cases[] = {
            {0.0f, {1, 0, 0, 1}},       {0.25f, {0.75f, 0, 0.25f, 0.5f}},
            {0.5f, {0.5f, 0, 0.5f, 0}}, {1.0f, {0, 0, 1, 0}},
            {-1.0f, {1, 0, 0, 1}},      {2.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Vector4(g.Evaluate(c.t)), Vector4(c.c), 1e-6f)) << c.t;
}

TEST(Gradient, FixedModeStepsToTheNextKey) {
    const Gradient g({{Color::Red(), 0.5f}, {Color::Blue(), 1.0f}}, {{1.0f, 0.0f}}, GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.2f), Color::Red());
    EXPECT_EQ(g.Evaluate(0.5f), Color::Red());
    // Just past the red key, the next key is blue at 1, so the step happens immediately.
    EXPECT_EQ(g.Evaluate(0.51f), Color::Blue());
    EXPECT_EQ(g.Evaluate(1.0f), Color::Blue());
    EXPECT_EQ(g.Mode(), GradientMode::Fixed);
    Gradient copy = g;
    EXPECT_TRUE(copy == g);
    copy.SetMode(GradientMode::Blend);
    EXPECT_FALSE(copy == g);
    // The single alpha key holds 1 everywhere, in Blend mode too.
    EXPECT_TRUE(Near(Vector4(copy.Evaluate(0.75f)), Vector4(0.5f, 0, 0.5f, 1), 1e-6f));
}

TEST(Gradient, EmptyKeyListsFallBackToWhiteOpaque) {
    const Gradient g({}, {});
    EXPECT_EQ(g.Evaluate(0.5f), Color::White());
}

}  // namespace
}  // namespace engine
