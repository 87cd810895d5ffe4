/*
 * Checks Max and Min on two colours in which neither has the larger value in every channel.
 */
#include "core/utils/ColorUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorUtils, PerChannelMaxAndMin) {
    const engine::Color a{0.1f, 0.9f, 0.5f, 1}, b{0.2f, 0.3f, 0.5f, 0};
    EXPECT_EQ(ColorUtils::Max(a, b), engine::Color(0.2f, 0.9f, 0.5f, 1));
    EXPECT_EQ(ColorUtils::Min(a, b), engine::Color(0.1f, 0.3f, 0.5f, 0));
}

}  // namespace
