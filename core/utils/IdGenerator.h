#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

/// Short random identifiers from base64 of a random 128-bit value.
class IdGenerator {
public:
    /// Source of 16 random bytes.
    using ByteSource = std::function<std::array<std::uint8_t, 16>()>;

    /// Longest id: 16 bytes make 22 base64 characters before the padding.
    static constexpr int kMaxLength = 22;
    /// Draws this many times at most before giving up on finding a free id.
    static constexpr int kMaxAttempts = 1000;

    /// An id of length characters (A-Z, a-z, 0-9) not among existingIds, from the system's secure random
    /// source. Throws std::out_of_range when length is outside 0..22, and std::runtime_error when no free id
    /// turns up within kMaxAttempts draws (existingIds holds nearly every id of that length).
    static std::string Generate(int length, std::span<const std::string> existingIds);
    /// Generate with an explicit byte source.
    static std::string Generate(int length, std::span<const std::string> existingIds, const ByteSource& source);
};
