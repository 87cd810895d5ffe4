/*
 * A reusable holder for one analytics value, where a flag per kind tells which value field counts.
 * The setters go through Clear, which drops the old flags and takes the new name, and then raise a
 * single flag. The readers test the flags in the order string, long, double, bool and ignore value
 * fields left over from earlier use.
 */
#include "core/analytics/Param.h"

#include <stdexcept>

#include "core/analytics/LogUtils.h"

namespace Lumbrix::Analytics {

// Resetting before naming is what keeps a pooled Param from showing two kinds at once.
void Param::Clear(std::string name) {
    Reset();
    Name = std::move(name);
}

Param& Param::Set(std::string name, std::string value) {
    Clear(std::move(name));
    HasStringValue = true;
    StringValue = std::move(value);
    return *this;
}

Param& Param::Set(std::string name, std::int64_t value) {
    Clear(std::move(name));
    HasLongValue = true;
    LongValue = value;
    return *this;
}

// Widening keeps the float's own rounding, so 0.1f is stored as about 0.100000001.
Param& Param::Set(std::string name, float value) { return Set(std::move(name), static_cast<double>(value)); }

Param& Param::Set(std::string name, double value) {
    Clear(std::move(name));
    HasDoubleValue = true;
    DoubleValue = value;
    return *this;
}

Param& Param::Set(std::string name, bool value) {
    Clear(std::move(name));
    HasBoolValue = true;
    BoolValue = value;
    return *this;
}

void Param::Reset() { HasStringValue = HasLongValue = HasDoubleValue = HasBoolValue = false; }

std::variant<std::string, std::int64_t, double> Param::ObjectValue() const {
    if (HasStringValue) return StringValue;
    if (HasLongValue) return LongValue;
    if (HasDoubleValue) return DoubleValue;
    if (HasBoolValue) return std::string(BoolValue ? "True" : "False");
    throw std::logic_error("Param '" + Name + "' has no value");
}

namespace {
// Works on the six decimals of std::to_string: 2.5 gives "2.500000" and ends as "2.5", while
// 0.0000001 gives "0.000000" and ends as "0".
std::string DoubleText(double value) {
    std::string text = std::to_string(value);
    // Default text form: no trailing zeros.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        // Whole numbers lose the point too: 3.0 goes from "3.000000" through "3." to "3".
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}
}  // namespace

std::string Param::ToString() const {
    if (HasStringValue) return "'" + Name + ": " + StringValue + "' " + LogUtils::Colorize("(string)", "grey");
    if (HasLongValue)
        return "'" + Name + ": " + std::to_string(LongValue) + "' " + LogUtils::Colorize("(long)", "grey");
    if (HasDoubleValue)
        return "'" + Name + ": " + DoubleText(DoubleValue) + "' " + LogUtils::Colorize("(double)", "grey");
    if (HasBoolValue)
        return "'" + Name + ": " + (BoolValue ? "True" : "False") + "' " + LogUtils::Colorize("(bool)", "grey");
    return "NULL value";
}

}  // namespace Lumbrix::Analytics
