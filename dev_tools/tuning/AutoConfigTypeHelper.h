#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dev_tools/tuning/AutoConfigValue.h"

namespace DevTools::Tuning {

/// A text that does not read as the value its entry needs (or a number out of its type's range).
class AutoConfigFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An enumeration found by name: the names come from the component registry's enum table.
struct AutoConfigEnumType {
    std::string name;                           ///< the name it was registered under
    std::vector<AutoConfigEnumMember> members;  ///< in declaration order
};

/// Text forms of tuning values, culture-free: "." is the decimal point and "," is read as one too.
class AutoConfigTypeHelper {
public:
    /// Decimal integer, optional sign, white space around allowed; AutoConfigFormatError otherwise or out of range.
    static int ToInt(std::string_view text);
    /// The value as an int: floats round to the nearest (ties to even), bools give 1 or 0, members their value.
    static int ToInt(const AutoConfigValue& value);
    static int ToInt(const std::string& text) { return ToInt(std::string_view(text)); }  ///< text form
    static int ToInt(const char* text) { return ToInt(std::string_view(text)); }         ///< text form
    /// Decimal floating-point number with every "," read as "."; white space around allowed.
    static float ToFloat(std::string_view text);
    /// The value as a float.
    static float ToFloat(const AutoConfigValue& value);
    static float ToFloat(const std::string& text) { return ToFloat(std::string_view(text)); }  ///< text form
    static float ToFloat(const char* text) { return ToFloat(std::string_view(text)); }         ///< text form
    /// "True" or "False" in any letter case, white space around allowed.
    static bool ToBool(std::string_view text);
    /// The value as a bool (numbers: non-zero is true).
    static bool ToBool(const AutoConfigValue& value);
    static bool ToBool(const std::string& text) { return ToBool(std::string_view(text)); }  ///< text form
    static bool ToBool(const char* text) { return ToBool(std::string_view(text)); }         ///< text form
    /// Text of a value: ints in decimal, floats in their shortest round-trip form, "True"/"False", strings as
    /// they are, members by name.
    static std::string ToString(const AutoConfigValue& value);
    /// A member by its name (letter case significant) or by its integer value as decimal text.
    static AutoConfigEnumMember ToEnum(const AutoConfigEnumType& type, std::string_view text);
    /// The enumeration registered under exactly that name, or nothing.
    static std::optional<AutoConfigEnumType> GetEnumType(std::string_view name);
    /// The members of the named enumeration ordered by their values compared as unsigned numbers; empty when unknown.
    static std::vector<AutoConfigEnumMember> GetEnumValues(std::string_view name);
};

}  // namespace DevTools::Tuning
