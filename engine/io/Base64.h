#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Standard base64 (RFC 4648 alphabet, "=" padding).
class Base64 {
public:
    /// Encodes bytes.
    static std::string Encode(std::span<const std::uint8_t> data);
    /// Encodes the bytes of text.
    static std::string Encode(std::string_view text);
    /// Decodes; whitespace is skipped. nullopt (and an error text) for a bad character, misplaced padding or a wrong length.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::string* error = nullptr);
    /// Decode giving the bytes as a string.
    static std::optional<std::string> DecodeToString(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
