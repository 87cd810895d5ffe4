/*
 * Checks that HasAnyFlag needs one value to contain the other, in either order, and that zero and
 * plain integers work too.
 */
#include "core/utils/EnumUtils.h"

#include <gtest/gtest.h>

namespace {

enum class Bits : unsigned { None = 0, A = 1, B = 2, C = 4 };

TEST(EnumUtils, HasAnyFlagIsContainmentEitherWay) {
    const auto ab = static_cast<Bits>(3), ac = static_cast<Bits>(5);
    EXPECT_TRUE(EnumUtils::HasAnyFlag(ab, Bits::A));
    EXPECT_TRUE(EnumUtils::HasAnyFlag(Bits::A, ab));
    // 3 & 5 is 1, which equals neither value.
    EXPECT_FALSE(EnumUtils::HasAnyFlag(ab, ac));
    EXPECT_TRUE(EnumUtils::HasAnyFlag(ab, Bits::None));
    EXPECT_TRUE(EnumUtils::HasAnyFlag(Bits::None, ac));
    EXPECT_TRUE(EnumUtils::HasAnyFlag(6, 2));
}

}  // namespace
