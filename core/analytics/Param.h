#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Lumbrix::Analytics {

/// One named analytics value of exactly one kind; taken from and returned to the hub's pool.
class Param {
public:
    std::string Name;
    bool HasStringValue = false;
    std::string StringValue;
    bool HasLongValue = false;
    std::int64_t LongValue = 0;
    bool HasDoubleValue = false;
    double DoubleValue = 0.0;
    bool HasBoolValue = false;
    bool BoolValue = false;

    /// A string value; returns this for chaining.
    Param& Set(std::string name, std::string value);
    /// A string value from a literal (kept a string, not a bool).
    Param& Set(std::string name, const char* value) { return Set(std::move(name), std::string(value)); }
    /// A long value.
    Param& Set(std::string name, std::int64_t value);
    /// A long value from an int.
    Param& Set(std::string name, int value) { return Set(std::move(name), static_cast<std::int64_t>(value)); }
    /// A float value, stored as double.
    Param& Set(std::string name, float value);
    /// A double value.
    Param& Set(std::string name, double value);
    /// A bool value.
    Param& Set(std::string name, bool value);
    /// Clears the four flags; the values stay.
    void Reset();
    /// True when any flag is set.
    bool HasAnyValue() const { return HasStringValue || HasLongValue || HasDoubleValue || HasBoolValue; }
    /// The value; a bool as "True"/"False". Throws std::logic_error "Param '<name>' has no value" without one.
    std::variant<std::string, std::int64_t, double> ObjectValue() const;
    /// Log form, e.g. "'n: 5' <color=grey>(long)</color>"; "NULL value" without a value.
    std::string ToString() const;

private:
    void Clear(std::string name);
};

}  // namespace Lumbrix::Analytics
