#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// gzip (RFC 1952) compression on zlib. Failures come back as nullopt plus an error text, never as exceptions.
class Gzip {
public:
    /// Largest output Decompress produces unless told otherwise (guards against decompression bombs).
    static constexpr std::size_t DefaultMaxSize = 256u * 1024u * 1024u;  ///< bytes

    /// Compresses data into one gzip member.
    static std::optional<std::vector<std::uint8_t>> Compress(std::span<const std::uint8_t> data,
                                                             std::string* error = nullptr);
    /// Compresses the bytes of text.
    static std::optional<std::vector<std::uint8_t>> Compress(std::string_view text, std::string* error = nullptr);
    /// Decompresses one or more concatenated gzip members; nullopt for truncated, corrupt or oversized input.
    static std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> data,
                                                               std::string* error = nullptr,
                                                               std::size_t maxSize = DefaultMaxSize);
    /// Decompress giving the bytes as a string.
    static std::optional<std::string> DecompressToString(std::span<const std::uint8_t> data,
                                                         std::string* error = nullptr,
                                                         std::size_t maxSize = DefaultMaxSize);
};

}  // namespace engine
