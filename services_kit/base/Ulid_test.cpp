/*
 * Checks the text form, the byte layout, the ordering and the randomness of the ids. Fixed parts
 * are used where an exact text is expected, and generated ids where a property must hold for
 * whatever random bytes turn up.
 */
#include "services_kit/base/Ulid.h"

#include <gtest/gtest.h>

#include <set>

namespace Services {
namespace {

// Repeats with fresh ids because the random bytes of a single one exercise only a few of the bit
// patterns.
TEST(UlidTest, TextIsTwentySixCrockfordCharactersAndRoundTrips) {
    for (int i = 0; i < 50; ++i) {
        const auto id = Ulid::NewUlid();
        const auto text = id.ToString();
        ASSERT_EQ(text.size(), 26u);
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos) << text;
        EXPECT_EQ(Ulid::Parse(text), id);
    }
}

TEST(UlidTest, KnownValueEncodesTimeBigEndianFirst) {
    // 2^48-1 milliseconds is the largest time; all ones in 48 bits then zeros.
    const auto max = Ulid::FromParts(0xFFFFFFFFFFFFull, {});
    // Two padding zeros and 48 ones make ten characters: 00111 is 7, then nine groups of 11111 are
    // Z. The other 16 characters hold the 80 random bits, here all zero.
    EXPECT_EQ(max.ToString(), "7ZZZZZZZZZ0000000000000000");
    EXPECT_EQ(max.UnixMilliseconds(), 0xFFFFFFFFFFFFull);
    const auto one = Ulid::FromParts(1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    // The first 1 is the tenth character, where the time ends; the second is the last bit of the
    // random part.
    EXPECT_EQ(one.ToString(), "00000000010000000000000001");
    EXPECT_EQ(one.ToByteArray()[5], 1);
}

// One millisecond is enough to fix the order, because the time bytes are compared before the
// random ones can matter.
TEST(UlidTest, LaterMillisecondsOrderByTimeInBytesAndText) {
    const auto t0 = std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000000));
    const auto a = Ulid::NewUlid(t0);
    const auto b = Ulid::NewUlid(t0 + std::chrono::milliseconds(1));
    EXPECT_LT(a, b);
    EXPECT_LT(a.ToString(), b.ToString());
    EXPECT_EQ(a.UnixMilliseconds(), 1700000000000u);
}

TEST(UlidTest, ParseAcceptsLowerCaseAndRejectsMalformedText) {
    const auto id = Ulid::NewUlid();
    std::string lower = id.ToString();
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Ulid::Parse(lower), id);
    // The first two fail on length, the third on U, which the alphabet lacks. The last starts with
    // 8, binary 01000, which would need a bit above the 128 available.
    for (const char* bad : {"", "0123", "0000000000000000000000000U", "80000000000000000000000000"})
        EXPECT_FALSE(Ulid::Parse(bad).has_value()) << bad;
}

// All ids share one timestamp, so only the random part can tell them apart; the set drops
// duplicates, and a size of 100 means there were none.
TEST(UlidTest, RandomPartDiffersBetweenCalls) {
    std::set<std::string> seen;
    const auto t = std::chrono::system_clock::now();
    for (int i = 0; i < 100; ++i) seen.insert(Ulid::NewUlid(t).ToString());
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace Services
