/*
 * Supplies the non-template part of the JSON mapper: warning text, parsing that reports errors
 * instead of throwing, and helpers the codecs call. While a codec descends, Scope objects push and
 * pop path parts, and Warn joins the current parts into a position, so a warning has to be raised
 * while its scope is still alive. Unsuitable values end as warnings, whereas unreadable text makes
 * TryParseJson return false.
 */
#include "engine/content/JsonMapper.h"

#include <charconv>
#include <cmath>

#include "engine/io/JsonLimits.h"

namespace engine {

void JsonReadContext::Warn(std::string_view message) {
    std::string text;
    if (!source.empty()) {
        text += source;
        text += ' ';
    }
    text += "at ";
    text += Path();
    text += ": ";
    text += message;
    // The optional codec compares this list's size before and after a read to detect a rejected
    // value, so every warning must add an entry.
    warnings.push_back(std::move(text));
}

std::string JsonReadContext::Path() const {
    if (_path.empty()) return "/";
    std::string path;
    for (const auto& part : _path) {
        path += '/';
        // JSON pointer escaping, so a key holding '/' or '~' still names one step.
        for (char c : part) {
            // One pass over the characters keeps the '~' of an inserted "~1" from being escaped
            // again: "a/b~c" becomes "a~1b~0c".
            if (c == '~')
                path += "~0";
            else if (c == '/')
                path += "~1";
            else
                path += c;
        }
    }
    return path;
}

// Only reports; the calling codec must leave its value unassigned.
void JsonReadContext::WrongType(std::string_view expected, const Json& got) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += detail::JsonTypeName(got);
    message += "; keeping the current value";
    Warn(message);
}

bool TryParseJson(std::string_view text, Json& out, std::string& error) {
    if (!JsonLimits::CheckDepth(text, error)) return false;
    try {
        // A throwing parse skips the assignment, so out keeps its previous content.
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        error = std::string("malformed JSON: ") + e.what();
    } catch (const Json::exception& e) {
        // A number beyond the range of a double ("1e400") is reported as out of range, not as a parse error.
        error = std::string("unreadable JSON: ") + e.what();
    }
    return false;
}

namespace detail {

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities; null reads back as "keep the default"
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0.0;
    // Widening 0.1f directly would give 0.10000000149011612; parsing its shortest text "0.1" as a
    // double gives 0.1.
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

std::string_view JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        // Reading 2.5 into an integer field thus reports "expected an integer, got a number".
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
    }
    return "an unknown value";
}

}  // namespace detail
}  // namespace engine
