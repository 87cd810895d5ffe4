/*
 * Checks generated GUIDs for version, variant and uniqueness, and both text forms for round trips
 * and refusal of malformed text.
 */
#include "engine/io/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(GuidTest, NewGuidIsVersion4AndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        Guid g = Guid::NewGuid();
        std::string dashed = g.ToString();
        ASSERT_EQ(dashed.size(), 36u);
        // Index 14 opens the third group (8 + 1 + 4 + 1) and holds the version; index 19 opens the
        // fourth, where the variant bits 10 allow only 8, 9, a or b.
        EXPECT_EQ(dashed[14], '4');
        EXPECT_NE(std::string("89ab").find(dashed[19]), std::string::npos);
        EXPECT_TRUE(seen.insert(g.ToString("N")).second);
    }
}

TEST(GuidTest, FormatsAndParse) {
    auto g = Guid::Parse("0123456789ABCDEF0123456789abcdef");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->ToString("N"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(g->ToString("D"), "01234567-89ab-cdef-0123-456789abcdef");
    EXPECT_EQ(Guid::Parse(g->ToString()), g);
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    // A non-hex digit, an underscore in place of a dash and a 33rd digit must each be refused.
    for (const char* bad : {"", "0123456789abcdef0123456789abcdeg", "01234567-89ab-cdef-0123_456789abcdef",
                            "0123456789abcdef0123456789abcdef0"})
        EXPECT_EQ(Guid::Parse(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace engine
