/*
 * Checks the UTF-8 helpers with fixed characters of one to four bytes, plus malformed sequences.
 * Valid text must come back unchanged from a round trip, while broken input must turn into EF BF
 * BD, the UTF-8 form of U+FFFD. Truncation is tried at limits inside and on the edge of a
 * character.
 */
#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Test, ValidityTable) {
    const std::pair<std::string, bool> cases[] = {
            {"", true},
            {"plain", true},
            {"\xC3\xA9", true},           // é
            {"\xE2\x82\xAC", true},       // €
            {"\xF0\x9F\x92\x88", true},   // barber pole emoji
            {"\xC3", false},              // truncated
            {"\xC0\xAF", false},          // overlong "/"
            {"\xED\xA0\x80", false},      // surrogate
            {"\xF4\x90\x80\x80", false},  // past U+10FFFF
            {"\x80", false},              // lone continuation
            {"ok\xFF", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(Utf8::IsValid(text), valid) << text;
}

TEST(Utf8Test, DecodeEncodeAndLength) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x92\x88";
    // Ten bytes, 1 + 2 + 3 + 4, but four code points.
    EXPECT_EQ(Utf8::Length(text), 4u);
    EXPECT_EQ(Utf8::Decode(text), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F488}));
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    // The literal is split because \xFF followed directly by b would be read as one longer hex
    // escape.
    EXPECT_EQ(Utf8::Sanitize("a\xFF"
                             "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf8::Encode(char32_t{0xD800}), "\xEF\xBF\xBD");
}

TEST(Utf8Test, Utf16RoundTripWithSurrogatePairs) {
    std::string text = "x\xF0\x9F\x92\x88y";
    std::u16string wide = Utf8::ToUtf16(text);
    EXPECT_EQ(wide, (std::u16string{u'x', 0xD83D, 0xDC88, u'y'}));
    EXPECT_EQ(Utf8::FromUtf16(wide), text);
    EXPECT_EQ(Utf8::FromUtf16(std::u16string{0xD83D}), "\xEF\xBF\xBD");
}

TEST(Utf8Test, TruncateNeverCutsACodePoint) {
    std::string text = "ab\xE2\x82\xAC";
    EXPECT_EQ(Utf8::TruncateBytes(text, 10), text);
    EXPECT_EQ(Utf8::TruncateBytes(text, 4), "ab");
    // Here the first dropped byte is the lead E2, so nothing is stepped back.
    EXPECT_EQ(Utf8::TruncateBytes(text, 2), "ab");
    EXPECT_EQ(Utf8::TruncateBytes(text, 0), "");
}

}  // namespace
}  // namespace engine
