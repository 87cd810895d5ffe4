#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Cryptographic digests.
class Hashing {
public:
    /// SHA-256 of the bytes of data.
    static std::array<std::uint8_t, 32> Sha256(std::string_view data);
    /// SHA-256 of data as 64 lower-case hex digits.
    static std::string Sha256Hex(std::string_view data);
    /// Lower-case hex of arbitrary bytes.
    static std::string ToHex(const std::uint8_t* bytes, std::size_t count);
};

}  // namespace engine
