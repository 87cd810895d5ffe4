/*
 * Checks sample values of the curves and that ids without a curve throw.
 */
#include "core/utils/TweenEasing.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace Game::Utils {
namespace {

using engine::Ease;

TEST(TweenEasingTest, WorkedValues) {
    EXPECT_FLOAT_EQ(TweenEasing::Evaluate(0.5f, Ease::InOutQuad), 0.5f);
    EXPECT_EQ(TweenEasing::Evaluate(1.0f, Ease::OutElastic), 1.0f);
    // OutCubic is 1 - (1 - t)^3, so t = 0.5 gives 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(TweenEasing::Evaluate(0.5f, Ease::OutCubic), 0.875f);
    // InBounce(t) is 1 - OutBounce(1 - t); at 0.5, t and 1 - t are equal.
    EXPECT_FLOAT_EQ(TweenEasing::Evaluate(0.5f, Ease::InBounce), 1.0f - TweenEasing::OutBounce(0.5f));
    EXPECT_EQ(TweenEasing::InElastic(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(TweenEasing::backEaseConst * 1.525f, 2.5949094f);
}

TEST(TweenEasingTest, IdsWithoutACurveThrow) {
    // 32 is one past InOutBounce (31), the last id with a curve.
    for (Ease e : {Ease::Default, Ease::Custom, static_cast<Ease>(32)})
        EXPECT_THROW(TweenEasing::Evaluate(0.5f, e), std::invalid_argument) << static_cast<int>(e);
}

}  // namespace
}  // namespace Game::Utils
