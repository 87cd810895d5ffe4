/*
 * Converts tuning values between text, int, float, bool and enum members. Text is parsed by the
 * string_view overloads, which throw AutoConfigFormatError when it does not read; the
 * AutoConfigValue overloads visit the variant and pass a held string on to those parsers. ToEnum
 * tries member names first and integers second, using the members GetEnumType fetches from the
 * component registry. Parsing and printing use from_chars and to_chars, so the process locale does
 * not change the number forms.
 */
#include "dev_tools/tuning/AutoConfigTypeHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/content/ComponentRegistry.h"

namespace DevTools::Tuning {

namespace {

// The result is a view into the caller's text, valid only as long as that text; blank input gives
// an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Being noreturn lets a function that returns a value end with this call. Callers pass the
// untrimmed text, so the message quotes exactly what was entered.
[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    throw AutoConfigFormatError("\"" + std::string(text) + "\" is not " + std::string(what));
}

// Returns nothing instead of throwing, so ToEnum can try a number and still report its own error.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "3.5" yields 3 with end at the point,
    // and only the end comparison refuses it. "99999999999" is refused through the error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int RoundToInt(double value) {
    if (!std::isfinite(value) || value < static_cast<double>(std::numeric_limits<int>::min()) - 0.5 ||
        value > static_cast<double>(std::numeric_limits<int>::max()) + 0.5)
        throw AutoConfigFormatError("the number " + std::to_string(value) + " is out of the int range");
    const double rounded = std::nearbyint(value);  // ties to even under the default rounding mode
    // Rounding can leave the range the first check allowed: 2147483647.5 passes it but rounds to
    // 2147483648. Casting that to int would be undefined.
    if (rounded < static_cast<double>(std::numeric_limits<int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<int>::max()))
        throw AutoConfigFormatError("the number " + std::to_string(value) + " is out of the int range");
    return static_cast<int>(rounded);
}

}  // namespace

int AutoConfigTypeHelper::ToInt(std::string_view text) {
    if (auto value = ParseInt(text)) return *value;
    Fail("an integer", text);
}

int AutoConfigTypeHelper::ToInt(const AutoConfigValue& value) {
    struct Visitor {
        int operator()(int v) const { return v; }
        int operator()(float v) const { return RoundToInt(v); }
        int operator()(bool v) const { return v ? 1 : 0; }
        int operator()(const std::string& v) const { return ToInt(v); }
        int operator()(const AutoConfigEnumMember& v) const { return v.value; }
    };
    return std::visit(Visitor{}, value);
}

float AutoConfigTypeHelper::ToFloat(std::string_view text) {
    std::string normalised(Trim(text));
    // No thousands separators exist here: "1,000" becomes "1.000" and reads as 1, while "1,2,3"
    // becomes "1.2.3" and is refused because parsing stops at the second point.
    std::replace(normalised.begin(), normalised.end(), ',', '.');
    std::string_view digits = normalised;
    bool negative = false;
    // The sign is taken off by hand because from_chars refuses a plus. A second sign then fails
    // the first-character test below.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Only plain decimal and exponent forms: from_chars would also take "inf" and "nan", which are no tuning values.
    const bool plain = !digits.empty() &&
                       (std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.') &&
                       std::all_of(digits.begin(), digits.end(), [](char c) {
                           return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
                                  c == '+' || c == '-';
                       });
    if (!plain) Fail("a number", text);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The character test lets through malformed mixes such as "1e+-2" and numbers too large for a
    // float; these are refused here.
    if (error != std::errc() || end != digits.data() + digits.size()) Fail("a number", text);
    return negative ? -value : value;
}

float AutoConfigTypeHelper::ToFloat(const AutoConfigValue& value) {
    struct Visitor {
        float operator()(int v) const { return static_cast<float>(v); }
        float operator()(float v) const { return v; }
        float operator()(bool v) const { return v ? 1.0f : 0.0f; }
        float operator()(const std::string& v) const { return ToFloat(v); }
        float operator()(const AutoConfigEnumMember& v) const { return static_cast<float>(v.value); }
    };
    return std::visit(Visitor{}, value);
}

bool AutoConfigTypeHelper::ToBool(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    // Only the entered text is lowered, so word must be given in lower case. Comparing sizes first
    // keeps std::equal from reading past the end of word.
    auto equalsIgnoringCase = [&](std::string_view word) {
        return trimmed.size() == word.size() &&
               std::equal(trimmed.begin(), trimmed.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    Fail("True or False", text);
}

bool AutoConfigTypeHelper::ToBool(const AutoConfigValue& value) {
    struct Visitor {
        bool operator()(int v) const { return v != 0; }
        bool operator()(float v) const { return v != 0.0f; }
        bool operator()(bool v) const { return v; }
        bool operator()(const std::string& v) const { return ToBool(v); }
        bool operator()(const AutoConfigEnumMember& v) const { return v.value != 0; }
    };
    return std::visit(Visitor{}, value);
}

std::string AutoConfigTypeHelper::ToString(const AutoConfigValue& value) {
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            // The shortest form of a float fits well within 32 characters. to_chars writes no
            // terminator, so the string is built from the pointer range.
            char buffer[32];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
            return std::string(buffer, written.ptr);
        }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const AutoConfigEnumMember& v) const { return v.name; }
    };
    return std::visit(Visitor{}, value);
}

// Names win over numbers, and among members sharing a value the first declared is returned. An
// integer matching no member is still accepted and gets its digits as name: "7" gives {"7", 7} if
// no member has the value 7.
AutoConfigEnumMember AutoConfigTypeHelper::ToEnum(const AutoConfigEnumType& type, std::string_view text) {
    const std::string_view trimmed = Trim(text);
    for (const auto& member : type.members)
        if (member.name == trimmed) return member;
    if (auto number = ParseInt(trimmed)) {
        for (const auto& member : type.members)
            if (member.value == *number) return member;
        return {std::to_string(*number), *number};
    }
    throw AutoConfigFormatError("\"" + std::string(text) + "\" names no member of " + type.name);
}

std::optional<AutoConfigEnumType> AutoConfigTypeHelper::GetEnumType(std::string_view name) {
    auto values = engine::ComponentRegistry::EnumValues(name);
    // An enumeration registered without members cannot be told from an unknown one; both give
    // nothing.
    if (values.empty()) return std::nullopt;
    AutoConfigEnumType type{std::string(name), {}};
    for (auto& [memberName, memberValue] : values)
        type.members.push_back({std::move(memberName), static_cast<int>(memberValue)});
    return type;
}

std::vector<AutoConfigEnumMember> AutoConfigTypeHelper::GetEnumValues(std::string_view name) {
    auto type = GetEnumType(name);
    if (!type) return {};
    // As unsigned numbers, negative values come last: -1 compares as 4294967295, so -1, 0, 2 are
    // ordered 0, 2, -1. The stable sort keeps declaration order among equal values.
    std::stable_sort(type->members.begin(), type->members.end(), [](const auto& a, const auto& b) {
        return static_cast<std::uint32_t>(a.value) < static_cast<std::uint32_t>(b.value);
    });
    // The members belong to a local optional and are not themselves a local variable, so without
    // std::move the vector would be copied.
    return std::move(type->members);
}

}  // namespace DevTools::Tuning
