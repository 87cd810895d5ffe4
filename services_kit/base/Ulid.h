#pragma once
#include <array>
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace Services {

/// A 128-bit sortable unique id: 48 bits of Unix milliseconds (big-endian), then 80 random bits.
class Ulid {
public:
    using Bytes = std::array<uint8_t, 16>;

    /// The zero id.
    Ulid() = default;
    /// An id from its 16 bytes.
    explicit Ulid(const Bytes& bytes) : _bytes(bytes) {}

    /// A new id for the current UTC time.
    static Ulid NewUlid();
    /// A new id for the given time; the random part comes from a generator made for the call.
    static Ulid NewUlid(std::chrono::system_clock::time_point timestamp);
    /// A new id from Unix milliseconds and 10 random bytes (for tests and replays).
    static Ulid FromParts(uint64_t unixMilliseconds, const std::array<uint8_t, 10>& randomness);
    /// Parses the 26-character Crockford base32 text (either case); nullopt when malformed.
    static std::optional<Ulid> Parse(const std::string& text);

    /// The 26-character Crockford base32 text.
    std::string ToString() const;
    /// The Unix milliseconds of bytes 0..5.
    uint64_t UnixMilliseconds() const;
    /// The 16 bytes.
    const Bytes& ToByteArray() const { return _bytes; }

    /// Ids compare by their bytes in order.
    auto operator<=>(const Ulid&) const = default;

private:
    Bytes _bytes{};
};

}  // namespace Services
