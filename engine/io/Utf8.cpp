/*
 * Converts between UTF-8, code points and UTF-16, and checks, repairs or shortens UTF-8. DecodeOne
 * reads and Append writes one code point; the scanning loops advance by the count DecodeOne
 * returns, which is at least 1, so they always end. Bad input raises no error: each invalid byte
 * is taken alone and, where new text is built, becomes U+FFFD.
 */
#include "engine/io/Utf8.h"

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at text[pos]; returns bytes consumed (1 for an invalid byte) and sets ok.
std::size_t DecodeOne(std::string_view text, std::size_t pos, char32_t& out, bool& ok) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    // Failure is the default, so each early return of 1 below reports an invalid byte with U+FFFD
    // in out.
    ok = false;
    out = Replacement;
    if (b0 < 0x80) {
        out = b0;
        ok = true;
        return 1;
    }
    std::size_t need;
    char32_t cp;
    // Smallest value that needs this length; C0 AF decodes to 0x2F, below 0x80, and is refused as
    // overlong.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        need = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        need = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        need = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else
        return 1;
    if (pos + need >= text.size()) return 1;  // truncated
    for (std::size_t i = 1; i <= need; ++i) {
        unsigned char b = byte(pos + i);
        // Only the lead byte is consumed, so in C3 41 the 'A' is still read on its own.
        if ((b & 0xC0) != 0x80) return 1;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    out = cp;
    ok = true;
    return need + 1;
}

void Append(std::string& out, char32_t cp) {
    // Checked before any byte is written, so the output stays well-formed for any char32_t.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        bool ok;
        pos += DecodeOne(text, pos, cp, ok);
        if (!ok) return false;
    }
    return true;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        char32_t cp;
        bool ok;
        // An encoded surrogate such as ED A0 80 counts as 3, one per byte.
        pos += DecodeOne(text, pos, cp, ok);
    }
    return count;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        bool ok;
        pos += DecodeOne(text, pos, cp, ok);
        out += cp;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

std::string Utf8::Encode(char32_t codePoint) {
    std::string out;
    Append(out, codePoint);
    return out;
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp;
        bool ok;
        std::size_t n = DecodeOne(text, pos, cp, ok);
        if (ok)
            out.append(text.substr(pos, n));
        else
            Append(out, Replacement);
        pos += n;
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DC88 gives 0x10000 + 0xF400 + 0x88 = 0x1F488.
            Append(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            Append(out, u);  // a lone surrogate becomes U+FFFD inside Append
        }
    }
    return out;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    for (char32_t cp : Decode(text)) {
        if (cp >= 0x10000) {
            // 0x1F488 leaves 0xF488: the top ten bits 0x3D give D83D, the low ten 0x88 give DC88.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string_view Utf8::TruncateBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte dropped, in range because text is longer than maxBytes. For "ab"
    // plus E2 82 AC and a limit of 4, end goes 4, 3, 2 and "ab" remains.
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the cut code point.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace engine
