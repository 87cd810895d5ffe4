#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 text helpers. Invalid sequences (overlong forms, surrogates, values past U+10FFFF, truncation) count as invalid.
class Utf8 {
public:
    /// True when text is well-formed UTF-8.
    static bool IsValid(std::string_view text);
    /// Number of code points; each invalid byte counts as one.
    static std::size_t Length(std::string_view text);
    /// Code points of text, invalid bytes each becoming U+FFFD.
    static std::u32string Decode(std::string_view text);
    /// UTF-8 of code points; surrogates and out-of-range values become U+FFFD.
    static std::string Encode(std::u32string_view codePoints);
    /// UTF-8 of one code point.
    static std::string Encode(char32_t codePoint);
    /// text with every invalid byte replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
    /// UTF-8 from UTF-16; unpaired surrogates become U+FFFD.
    static std::string FromUtf16(std::u16string_view text);
    /// UTF-16 of UTF-8 text.
    static std::u16string ToUtf16(std::string_view text);
    /// Longest prefix of at most maxBytes bytes that does not cut a code point.
    static std::string_view TruncateBytes(std::string_view text, std::size_t maxBytes);
};

}  // namespace engine
