/*
 * Converts bytes to base64 text and back, using the standard alphabet with = padding. Encoding
 * packs three bytes into 24 bits and cuts them into four 6-bit symbols; decoding looks the symbols
 * up in a reverse table built at compile time and reassembles the bytes. The decoder skips
 * whitespace but refuses other malformed text, including missing padding.
 */
#include "engine/io/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet map to -1 rather than 0, because 0 is the value of 'A'.
constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto Reverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> data) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // For example "Man" is 77, 97, 110, which splits into 19, 22, 5, 46 and encodes as "TWFu".
        std::uint32_t n = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += Alphabet[(n >> 6) & 63];
        out += Alphabet[n & 63];
    }
    // One or two bytes may be left. Missing low bits count as zero and = fills the group: "M"
    // gives "TQ==" and "Ma" gives "TWE=".
    std::size_t rest = data.size() - i;
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{data[i]} << 16;
        if (rest == 2) n |= std::uint32_t{data[i + 1]} << 8;
        out += Alphabet[(n >> 18) & 63];
        out += Alphabet[(n >> 12) & 63];
        out += rest == 2 ? Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Failure returns nullopt, discards the bytes decoded so far and fills error if it is given;
// success leaves error untouched. Empty text is valid and gives an empty vector.
std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<std::vector<std::uint8_t>> {
        if (error != nullptr) *error = "base64: " + std::move(message);
        return std::nullopt;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t quad = 0;
    int count = 0;    // symbols in the current group of four, padding included
    int padding = 0;  // "=" seen in the current group
    bool finished = false;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        char c = text[pos];
        if (IsSpace(c)) continue;
        // Once a padded group is complete, only whitespace may follow.
        if (finished) return fail("data after the final padding at offset " + std::to_string(pos));
        if (c == '=') {
            // Padding only in the last two places of a group.
            if (count < 2) return fail("misplaced padding at offset " + std::to_string(pos));
            ++padding;
        } else {
            std::int8_t v = Reverse[static_cast<unsigned char>(c)];
            if (v < 0) return fail("invalid character at offset " + std::to_string(pos));
            if (padding > 0) return fail("data after padding at offset " + std::to_string(pos));
            // Positions 0 to 3 in the group shift by 18, 12, 6 and 0 bits, mirroring the encoder.
            quad |= static_cast<std::uint32_t>(v) << (18 - 6 * count);
        }
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(quad >> 16));
            // Each = removes one output byte, so "TWE=" yields two bytes and "TQ==" one.
            if (padding < 2) out.push_back(static_cast<std::uint8_t>(quad >> 8));
            if (padding < 1) out.push_back(static_cast<std::uint8_t>(quad));
            finished = padding > 0;
            quad = 0;
            count = 0;
            padding = 0;
        }
    }
    // Whitespace is not counted, so this catches a group cut short, such as "TQ" without its
    // padding.
    if (count != 0) return fail("length is not a multiple of four");
    return out;
}

std::optional<std::string> Base64::DecodeToString(std::string_view text, std::string* error) {
    auto bytes = Decode(text, error);
    if (!bytes) return std::nullopt;
    // Building from the iterator range keeps zero bytes in the result.
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
