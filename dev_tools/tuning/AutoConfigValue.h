#pragma once

#include <string>
#include <variant>

namespace DevTools::Tuning {

/// One member of an enumeration known by name at run time.
struct AutoConfigEnumMember {
    std::string name;  ///< the member's name (its decimal value when the value names no member)
    int value = 0;     ///< its integer value
    bool operator==(const AutoConfigEnumMember&) const = default;
};

/// A tuning value: int, float, bool, string, or for an Enum entry an int (as read) or a member (as applied from text).
using AutoConfigValue = std::variant<int, float, bool, std::string, AutoConfigEnumMember>;

}  // namespace DevTools::Tuning
