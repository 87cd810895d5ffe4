#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// 128-bit identifier; all zero means empty.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};  ///< in textual order

    /// A random version-4 GUID from the system's secure random source.
    static Guid NewGuid();
    /// The all-zero GUID.
    static Guid Empty() { return Guid{}; }
    /// Parses the "N" (32 hex digits) or "D" (8-4-4-4-12) form, either case; nullopt otherwise.
    static std::optional<Guid> Parse(std::string_view text);

    /// "N": 32 lower-case hex digits; "D" (default): dashed 8-4-4-4-12. An unknown format falls back to "D".
    std::string ToString(std::string_view format = "D") const;
    /// True when all bytes are zero.
    bool IsEmpty() const { return *this == Guid{}; }

    bool operator==(const Guid&) const = default;
};

}  // namespace engine
