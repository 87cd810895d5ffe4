/*
 * Checks Base64 in both directions against fixed vectors, a full sweep of byte values, and text
 * with whitespace or faults in it.
 */
#include "engine/io/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Test, Rfc4648Vectors) {
    // Lengths 0 to 6 reach every remainder modulo 3: one left-over byte gives "==", two give "=",
    // none gives no padding.
    const std::pair<const char*, const char*> cases[] = {
            {"", ""},
            {"f", "Zg=="},
            {"fo", "Zm8="},
            {"foo", "Zm9v"},
            {"foob", "Zm9vYg=="},
            {"fooba", "Zm9vYmE="},
            {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(Base64::DecodeToString(encoded), plain);
    }
}

TEST(Base64Test, AllByteValuesRoundTrip) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    auto text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, WhitespaceIsSkipped) { EXPECT_EQ(Base64::DecodeToString("Zm9v\r\nYmFy \n"), "foobar"); }

// "Zm-_" has the right length but uses the URL-safe alphabet, and "Zg=a" has data after its
// padding.
TEST(Base64Test, InvalidInputIsReported) {
    for (const char* bad : {"Zg=", "Zm9", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!mFy", "Zm-_", "Zg=a"}) {
        std::string error;
        EXPECT_EQ(Base64::Decode(bad, &error), std::nullopt) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
}  // namespace engine
