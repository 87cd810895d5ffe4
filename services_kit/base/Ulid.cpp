/*
 * Builds 16-byte ids from a time and random bytes, and converts them to and from 26 characters of
 * base 32. New ids all go through FromParts, which fixes the layout; ToString and Parse walk the
 * same bit positions, so one undoes the other. With the time stored most significant byte first,
 * ids sort by millisecond, and within one millisecond the random bytes decide.
 */
#include "services_kit/base/Ulid.h"

#include <random>

namespace Services {
namespace {
// The characters stand in ascending ASCII order, so sorting the texts gives the same order as
// sorting the bytes.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Returns the five-bit value of a character, or -1. I, L, O and U are not in the alphabet and are
// refused, not mapped to similar digits.
int DecodeChar(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int i = 0; i < 32; ++i)
        if (kAlphabet[i] == c) return i;
    return -1;
}
}  // namespace

Ulid Ulid::NewUlid() { return NewUlid(std::chrono::system_clock::now()); }

Ulid Ulid::NewUlid(std::chrono::system_clock::time_point timestamp) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timestamp.time_since_epoch()).count();
    std::random_device seed;
    // Two draws from the random device fill the upper and lower half of the 64-bit seed.
    std::mt19937_64 random(((uint64_t)seed() << 32) ^ seed());
    std::array<uint8_t, 10> randomness{};
    for (auto& b : randomness) b = static_cast<uint8_t>(random() & 0xFF);
    return FromParts(static_cast<uint64_t>(ms), randomness);
}

Ulid Ulid::FromParts(uint64_t unixMilliseconds, const std::array<uint8_t, 10>& randomness) {
    Bytes bytes{};
    // Byte 0 takes bits 47 to 40 (shift 40) and byte 5 the lowest eight (shift 0); anything above
    // 48 bits is dropped.
    for (int i = 0; i < 6; ++i) bytes[i] = static_cast<uint8_t>(unixMilliseconds >> (8 * (5 - i)));
    for (int i = 0; i < 10; ++i) bytes[6 + i] = randomness[i];
    return Ulid(bytes);
}

uint64_t Ulid::UnixMilliseconds() const {
    uint64_t ms = 0;
    for (int i = 0; i < 6; ++i) ms = (ms << 8) | _bytes[i];
    return ms;
}

// 128 bits are written as 130 bits (two leading zero bits) in 26 groups of five, most significant first.
std::string Ulid::ToString() const {
    std::string text(26, '0');
    for (int c = 0; c < 26; ++c) {
        // Character 0 starts at -2, so it carries only three real bits and never exceeds 7.
        // Character 1 covers bits 3 to 7, and character 25 ends on bit 127.
        const int bitStart = c * 5 - 2;  // position in the 128-bit value, may start before bit 0
        int value = 0;
        for (int b = 0; b < 5; ++b) {
            const int bit = bitStart + b;
            int v = 0;
            // Bit 0 is the top bit of byte 0, hence the shift by 7 - bit % 8.
            if (bit >= 0) v = (_bytes[bit / 8] >> (7 - bit % 8)) & 1;
            value = (value << 1) | v;
        }
        text[c] = kAlphabet[value];
    }
    return text;
}

std::optional<Ulid> Ulid::Parse(const std::string& text) {
    if (text.size() != 26) return std::nullopt;
    Bytes bytes{};
    for (int c = 0; c < 26; ++c) {
        const int value = DecodeChar(text[c]);
        if (value < 0) return std::nullopt;
        if (c == 0 && value > 7) return std::nullopt;  // would overflow 128 bits
        for (int b = 0; b < 5; ++b) {
            const int bit = c * 5 - 2 + b;
            if (bit < 0) continue;
            // Mirrors ToString, taking the highest of the five bits first. The bytes start at
            // zero, so only set bits need writing.
            if ((value >> (4 - b)) & 1) bytes[bit / 8] |= static_cast<uint8_t>(1 << (7 - bit % 8));
        }
    }
    return Ulid(bytes);
}

}  // namespace Services
