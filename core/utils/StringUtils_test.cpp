/*
 * Pins how SplitCamelCase cuts a word before its inner capitals, as a list or joined by a
 * separator.
 */
#include "core/utils/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringUtils, SplitsBeforeCapitals) {
    EXPECT_EQ(StringUtils::SplitCamelCase("GrabStateChecker"), (std::vector<std::string>{"Grab", "State", "Checker"}));
    EXPECT_EQ(StringUtils::SplitCamelCase("GrabStateChecker", " "), "Grab State Checker");
    EXPECT_EQ(StringUtils::SplitCamelCase("grabState"), (std::vector<std::string>{"grab", "State"}));
    EXPECT_EQ(StringUtils::SplitCamelCase("lower"), std::vector<std::string>{"lower"});
    // Neighbouring capitals are cut apart too, and the leading one adds no empty piece.
    EXPECT_EQ(StringUtils::SplitCamelCase("ABc", "-"), "A-Bc");
    // Empty input gives one empty piece, not an empty list.
    EXPECT_EQ(StringUtils::SplitCamelCase(""), std::vector<std::string>{""});
}

}  // namespace
