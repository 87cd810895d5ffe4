/*
 * Converts values to compact text and back, one serializer per value type, with the numbers of
 * composite types passing through the float and int serializers. Composite texts nest by
 * separator: semicolons inside a vector or colour, bars between its larger parts, hashes between
 * gradient keys, newlines between gradient sections, so each reader splits from the outermost
 * separator inwards. Bad text mostly falls back quietly: a bad number reads as 0 and a wrong
 * number of parts gives the type's default, while enumerations give an empty std::any and assets
 * throw. Helper serializers are created where needed and carry no state between calls.
 */
#include "dev_tools/typed_values/DataTypeSerializers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace DevTools {
namespace {

// Returns a view into the caller's characters, so it must not outlive them. The casts to unsigned
// char are required because std::isspace is undefined for negative char values, which bytes of
// non-ASCII UTF-8 can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

/// Splits at every separator, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The pieces are views into the given text, not copies. The result holds at least one piece:
    // empty text gives one empty piece, and "a||b" gives "a", "" and "b". Callers rely on this to
    // count parts, so empty pieces must not be dropped here.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Serves float and int components alike: the element type deduced from the braces picks the
// serializer. The values 1.5 and -2 with ';' become "1.5;-2".
template <class T>
std::string JoinFloats(std::initializer_list<T> values, char separator) {
    std::string text;
    SingleDataTypeSerializer single;
    Int32DataTypeSerializer integer;
    for (const T value : values) {
        // No number serializes to an empty text, so a non-empty result means that a component has
        // already been written.
        if (!text.empty()) text += separator;
        if constexpr (std::is_same_v<T, float>)
            text += single.SerializeValue(value);
        else
            text += integer.SerializeValue(value);
    }
    return text;
}

/// Reads exactly n float components; nothing on a wrong count (each bad component reads as 0).
bool ReadFloats(std::string_view text, char separator, float* out, std::size_t n) {
    const auto parts = Split(text, separator);
    // The count is checked before anything is stored, so out stays untouched on failure and
    // callers must not read it then.
    if (text.empty() || parts.size() != n) return false;
    SingleDataTypeSerializer single;
    // A bad component does not fail the whole read: "1;abc" with n = 2 stores 1 and 0 and returns
    // true. Blanks around a component are trimmed by the serializer.
    for (std::size_t i = 0; i < n; ++i) out[i] = single.DeserializeAndCast(parts[i]);
    return true;
}

// The int counterpart of ReadFloats, with the same rule on counts. Components must be whole
// numbers: in "1.5;2" the first one reads as 0 and the second as 2.
bool ReadInts(std::string_view text, char separator, int* out, std::size_t n) {
    const auto parts = Split(text, separator);
    if (text.empty() || parts.size() != n) return false;
    Int32DataTypeSerializer integer;
    for (std::size_t i = 0; i < n; ++i) out[i] = integer.DeserializeAndCast(parts[i]);
    return true;
}

/// Parses a whole trimmed text as a floating-point number; "," reads as ".". Leading "+" allowed, no thousands
/// separators.
template <class F>
std::optional<F> ParseFloating(std::string_view raw, bool trailingSignAndParentheses) {
    std::string text(Trim(raw));
    // Every comma becomes a point, so "1,5" reads as 1.5. With a thousands separator, "1,234.5"
    // turns into "1.234.5", which the parser cannot consume to its end, so it gives no value.
    std::replace(text.begin(), text.end(), ',', '.');
    bool negate = false;
    if (trailingSignAndParentheses) {
        // Accounting notation: "(5)" and "( 5 )" both read as -5. The inner text is trimmed again
        // because the first trim only reached the blanks outside the parentheses.
        if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
            negate = true;
            // The view points into text itself, so a separate string is built from it before text
            // is replaced.
            text = std::string(Trim(std::string_view(text).substr(1, text.size() - 2)));
        } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
            // A trailing sign may be set apart by blanks: "5 -" reads as -5, and "5+" as 5.
            negate = text.back() == '-';
            text.pop_back();
            text = std::string(Trim(text));
        }
    }
    std::string_view view = text;
    // std::from_chars does not accept a leading plus, so one is removed here. It stays in place
    // when a negative form was already recognised, which makes the next check refuse mixtures such
    // as "(+5)".
    if (!view.empty() && view.front() == '+' && !negate) view.remove_prefix(1);
    if (view.empty() || view.front() == '+') return std::nullopt;
    F value{};
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // The number must fill the whole text, so "12px" gives no value. A magnitude outside the range
    // of F is refused as well: "1e50" gives no value as float but is valid as double.
    if (error != std::errc() || end != view.data() + view.size()) return std::nullopt;
    return negate ? -value : value;
}

// std::to_chars without a precision writes the fewest digits that read back to the same value,
// independent of the locale. The buffer has ample room, as the shortest form of a double needs
// about two dozen characters.
template <class F>
std::string FormatFloating(F value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    std::string text(buffer, end);
    // Non-finite values get fixed spellings, and the sign of a NaN is dropped. std::from_chars
    // accepts these words in any letter case, so ParseFloating reads them back.
    if (text == "inf") return "Infinity";
    if (text == "-inf") return "-Infinity";
    if (text == "nan" || text == "-nan") return "NaN";
    return text;
}

/// Appends one code point (at most 0xFFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t c) {
    // Lower code points take fewer bytes: below 0x80 one, below 0x800 two, otherwise three. 0xE9
    // becomes C3 A9 and 0x20AC becomes E2 82 AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// The one character of a text of exactly one character that fits 16 bits.
std::optional<char16_t> SingleUtf16(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(text[0]);
    // The lead byte alone decides the length. Stray continuation bytes and the lead bytes of
    // four-byte characters get 0 and are refused, since a four-byte character does not fit in 16
    // bits.
    std::size_t length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : 0;
    if (length == 0 || text.size() != length) return std::nullopt;
    // Keeps the payload bits of the lead byte; each continuation byte then adds six more. For C3
    // A9 this starts with 3, and 3 << 6 combined with 0x29 gives 0xE9.
    char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : (b0 & 0x0F);
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b >> 6) != 0x2) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    return static_cast<char16_t>(c);
}

}  // namespace

// ---- primitives ----

std::string BoolDataTypeSerializer::SerializeValue(const bool& value) { return value ? "True" : "False"; }

// Every text other than the word "true" reads as false, so "1" and "yes" are false too.
bool BoolDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    std::string word(Trim(text));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word == "true";
}

// Parses the sign and the magnitude separately, so that one routine covers every width up to the
// full unsigned 64-bit range. Values that do not fit give 0; they are neither clamped nor wrapped.
template <class T>
T IntegerDataTypeSerializer<T>::DeserializeAndCast(std::string_view raw) {
    std::string_view text = Trim(raw);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // After the optional sign a digit must follow, so a lone "-", a double sign such as "+-5" and
    // blanks between sign and digits all read as 0.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return T{};
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return T{};
    if constexpr (std::is_signed_v<T>) {
        // The negative range reaches one further than the positive one. For int8_t the limit is
        // 127, or 128 with a minus, so "-128" is accepted while "128" and "-129" read as 0.
        const auto limit = static_cast<unsigned long long>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
        if (magnitude > limit) return T{};
        if (!negative) return static_cast<T>(magnitude);
        // The minimum is returned directly because its magnitude has no positive counterpart: for
        // int64_t, 2^63 does not fit into long long and could not be negated there.
        return magnitude == limit ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<long long>(magnitude));
    } else {
        if (negative) return T{};  // "-0" too reads as 0
        if (magnitude > std::numeric_limits<T>::max()) return T{};
        return static_cast<T>(magnitude);
    }
}

// The parsing body is visible only here, and the header declares these instantiations as extern. A
// new width therefore needs a line in both places, or its users fail to link.
template class IntegerDataTypeSerializer<std::uint8_t>;
template class IntegerDataTypeSerializer<std::int8_t>;
template class IntegerDataTypeSerializer<std::int16_t>;
template class IntegerDataTypeSerializer<std::uint16_t>;
template class IntegerDataTypeSerializer<std::int32_t>;
template class IntegerDataTypeSerializer<std::uint32_t>;
template class IntegerDataTypeSerializer<std::int64_t>;
template class IntegerDataTypeSerializer<std::uint64_t>;

// The zero character becomes a text of one zero byte, not the empty text, and reads back as zero.
std::string CharDataTypeSerializer::SerializeValue(const char16_t& value) {
    std::string text;
    AppendUtf8(text, value);
    return text;
}

// The text is not trimmed, because a blank is itself a valid character. Empty text, several
// characters or bad UTF-8 give the zero character.
char16_t CharDataTypeSerializer::DeserializeAndCast(std::string_view text) { return SingleUtf16(text).value_or(u'\0'); }

std::string SingleDataTypeSerializer::SerializeValue(const float& value) { return FormatFloating(value); }

// Trailing signs and parentheses are switched off for float: "(5)" and "5-" read as 0 here but as
// -5 through the double serializer.
float SingleDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    return ParseFloating<float>(text, false).value_or(0.0f);
}

std::string DoubleDataTypeSerializer::SerializeValue(const double& value) { return FormatFloating(value); }

double DoubleDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    return ParseFloating<double>(text, true).value_or(0.0);
}

// ---- vectors and colour ----

std::string Vector2DataTypeSerializer::SerializeValue(const engine::Vector2& v) { return JoinFloats({v.x, v.y}, ';'); }
// The pattern shared by the vectors, the quaternion and the colour: a wrong count gives the
// default of the whole type, while a bad component only becomes 0. "1;2;3" gives the default
// vector, and "1;x" gives (1, 0).
engine::Vector2 Vector2DataTypeSerializer::DeserializeAndCast(std::string_view text) {
    float c[2];
    return ReadFloats(text, ';', c, 2) ? engine::Vector2(c[0], c[1]) : DefaultValue();
}

std::string Vector2IntDataTypeSerializer::SerializeValue(const engine::Vector2Int& v) {
    return JoinFloats({v.x, v.y}, ';');
}
engine::Vector2Int Vector2IntDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    int c[2];
    return ReadInts(text, ';', c, 2) ? engine::Vector2Int(c[0], c[1]) : DefaultValue();
}

std::string Vector3DataTypeSerializer::SerializeValue(const engine::Vector3& v) {
    return JoinFloats({v.x, v.y, v.z}, ';');
}
engine::Vector3 Vector3DataTypeSerializer::DeserializeAndCast(std::string_view text) {
    float c[3];
    return ReadFloats(text, ';', c, 3) ? engine::Vector3(c[0], c[1], c[2]) : DefaultValue();
}

std::string Vector3IntDataTypeSerializer::SerializeValue(const engine::Vector3Int& v) {
    return JoinFloats({v.x, v.y, v.z}, ';');
}
engine::Vector3Int Vector3IntDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    int c[3];
    return ReadInts(text, ';', c, 3) ? engine::Vector3Int(c[0], c[1], c[2]) : DefaultValue();
}

std::string Vector4DataTypeSerializer::SerializeValue(const engine::Vector4& v) {
    return JoinFloats({v.x, v.y, v.z, v.w}, ';');
}
engine::Vector4 Vector4DataTypeSerializer::DeserializeAndCast(std::string_view text) {
    float c[4];
    return ReadFloats(text, ';', c, 4) ? engine::Vector4(c[0], c[1], c[2], c[3]) : DefaultValue();
}

std::string QuaternionDataTypeSerializer::SerializeValue(const engine::Quaternion& q) {
    return JoinFloats({q.x, q.y, q.z, q.w}, ';');
}
// A wrong count gives the identity rotation, but four unreadable components give four zeros. The
// components are passed on without being normalised.
engine::Quaternion QuaternionDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    float c[4];
    return ReadFloats(text, ';', c, 4) ? engine::Quaternion(c[0], c[1], c[2], c[3]) : DefaultValue();
}

std::string ColorDataTypeSerializer::SerializeValue(const engine::Color& c) {
    return JoinFloats({c.r, c.g, c.b, c.a}, ';');
}
// A wrong count gives white, while a single bad channel reads as 0. Channels are not clamped to 0
// to 1, so brighter values are passed on as they are.
engine::Color ColorDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    float c[4];
    return ReadFloats(text, ';', c, 4) ? engine::Color(c[0], c[1], c[2], c[3]) : DefaultValue();
}

// ---- rectangles, boxes, matrix, mask ----

std::string RectDataTypeSerializer::SerializeValue(const engine::Rect& r) {
    Vector2DataTypeSerializer part;
    return part.SerializeValue({r.x, r.y}) + "|" + part.SerializeValue({r.width, r.height});
}
// Both halves are read independently once the bar count fits: a malformed size becomes the default
// Vector2 while the position is kept.
engine::Rect RectDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    const auto parts = Split(text, '|');
    if (text.empty() || parts.size() != 2) return DefaultValue();
    Vector2DataTypeSerializer part;
    const engine::Vector2 position = part.DeserializeAndCast(parts[0]), size = part.DeserializeAndCast(parts[1]);
    return engine::Rect(position.x, position.y, size.x, size.y);
}

std::string RectIntDataTypeSerializer::SerializeValue(const engine::RectInt& r) {
    Vector2IntDataTypeSerializer part;
    return part.SerializeValue({r.x, r.y}) + "|" + part.SerializeValue({r.width, r.height});
}
engine::RectInt RectIntDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    const auto parts = Split(text, '|');
    if (text.empty() || parts.size() != 2) return DefaultValue();
    Vector2IntDataTypeSerializer part;
    const engine::Vector2Int position = part.DeserializeAndCast(parts[0]), size = part.DeserializeAndCast(parts[1]);
    return engine::RectInt(position.x, position.y, size.x, size.y);
}

std::string BoundsDataTypeSerializer::SerializeValue(const engine::Bounds& b) {
    Vector3DataTypeSerializer part;
    // The text carries the full size while the structure holds half of it: extents of (1, 2, 3)
    // are written as "2;4;6". Reading halves the size again, so the two factors must change
    // together.
    return part.SerializeValue(b.center) + "|" + part.SerializeValue(b.extents * 2.0f);
}
engine::Bounds BoundsDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    const auto parts = Split(text, '|');
    if (text.empty() || parts.size() != 2) return DefaultValue();
    Vector3DataTypeSerializer part;
    engine::Bounds bounds;
    bounds.center = part.DeserializeAndCast(parts[0]);
    bounds.extents = part.DeserializeAndCast(parts[1]) * 0.5f;
    return bounds;
}

std::string BoundsIntDataTypeSerializer::SerializeValue(const engine::BoundsInt& b) {
    Vector3IntDataTypeSerializer part;
    // Position and size are written as they are held, without the doubling used for the float
    // bounds.
    return part.SerializeValue(b.position) + "|" + part.SerializeValue(b.size);
}
engine::BoundsInt BoundsIntDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    const auto parts = Split(text, '|');
    if (text.empty() || parts.size() != 2) return DefaultValue();
    Vector3IntDataTypeSerializer part;
    engine::BoundsInt bounds;
    bounds.position = part.DeserializeAndCast(parts[0]);
    bounds.size = part.DeserializeAndCast(parts[1]);
    return bounds;
}

// Numbers run column by column, so the first four in the text are column 0, not row 0. Reading
// must use the same order or the matrix comes back transposed.
std::string Matrix4X4DataTypeSerializer::SerializeValue(const engine::Matrix4x4& m) {
    Vector4DataTypeSerializer column;
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) text += '|';
        text += column.SerializeValue(m.GetColumn(i));
    }
    return text;
}
engine::Matrix4x4 Matrix4X4DataTypeSerializer::DeserializeAndCast(std::string_view text) {
    const auto parts = Split(text, '|');
    if (text.empty() || parts.size() != 4) return DefaultValue();
    Vector4DataTypeSerializer column;
    engine::Matrix4x4 m;
    // A column with a wrong number of components becomes the default Vector4, and the other
    // columns are still used.
    for (int i = 0; i < 4; ++i) m.SetColumn(i, column.DeserializeAndCast(parts[static_cast<std::size_t>(i)]));
    return m;
}

std::string LayerMaskDataTypeSerializer::SerializeValue(const LayerMaskValue& mask) {
    return Int32DataTypeSerializer().SerializeValue(mask.value);
}
LayerMaskValue LayerMaskDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    // Only the empty text selects the default mask. Other unreadable text, even a lone blank, goes
    // through the int parser and gives 0, a mask with no layers. A mask with all 32 bits set is
    // written as "-1"; its unsigned form 4294967295 is out of range and reads as 0.
    if (text.empty()) return DefaultValue();
    return {Int32DataTypeSerializer().DeserializeAndCast(text)};
}

// ---- curve and gradient ----

engine::AnimationCurve AnimationCurveDataTypeSerializer::DefaultValue() const {
    return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

std::string AnimationCurveDataTypeSerializer::SerializeValue(const engine::AnimationCurve& curve) {
    // The empty text reads as the default straight curve; a lone bar is a list of no keys and reads back as one.
    if (curve.Keys().empty()) return "|";
    SingleDataTypeSerializer single;
    std::string text;
    for (const engine::Keyframe& key : curve.Keys()) {
        if (!text.empty()) text += '|';
        // The order of these six fields is the text format and must match the indices used when
        // reading. A key at time 0 with value 2, tangents of 1 and weights of 0 gives
        // "0:2:1:1:0:0".
        const float fields[] = {key.time, key.value, key.inTangent, key.outTangent, key.inWeight, key.outWeight};
        for (std::size_t i = 0; i < 6; ++i) {
            if (i > 0) text += ':';
            text += single.SerializeValue(fields[i]);
        }
    }
    return text;
}

engine::AnimationCurve AnimationCurveDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    if (text.empty()) return DefaultValue();
    std::vector<engine::Keyframe> keys;
    for (const std::string_view part : Split(text, '|')) {
        // The lone bar splits into two empty pieces, and skipping both leaves the empty key list
        // it stands for.
        if (part.empty()) continue;
        float f[6];
        // A key without exactly six fields is dropped and the others are kept. If none is usable,
        // the curve is built from no keys rather than from the default line.
        if (!ReadFloats(part, ':', f, 6)) continue;
        engine::Keyframe key(f[0], f[1], f[2], f[3]);
        key.inWeight = f[4];
        key.outWeight = f[5];
        keys.push_back(key);
    }
    return engine::AnimationCurve(std::move(keys));
}

std::string GradientDataTypeSerializer::SerializeValue(const engine::Gradient& gradient) {
    ColorDataTypeSerializer color;
    SingleDataTypeSerializer single;
    std::string text = Int32DataTypeSerializer().SerializeValue(static_cast<int>(gradient.Mode())) + "\n";
    // A flag tracks the separator because text already holds the mode line, so a test for empty
    // text would put a hash before the first key. Keys that are skipped leave the flag alone, so
    // no stray hash appears.
    bool first = true;
    // A key without a finite time has no place on the gradient: it is neither written nor read.
    for (const auto& key : gradient.ColorKeys()) {
        if (!std::isfinite(key.time)) continue;
        if (!first) text += '#';
        first = false;
        text += color.SerializeValue(key.color) + "|" + single.SerializeValue(key.time);
    }
    // Written even when there are no colour keys, since the reader insists on exactly three lines.
    // A gradient without keys is thus the mode followed by two newlines.
    text += '\n';
    first = true;
    for (const auto& key : gradient.AlphaKeys()) {
        if (!std::isfinite(key.time)) continue;
        if (!first) text += '#';
        first = false;
        text += single.SerializeValue(key.alpha) + "|" + single.SerializeValue(key.time);
    }
    return text;
}

engine::Gradient GradientDataTypeSerializer::DeserializeAndCast(std::string_view text) {
    const auto lines = Split(text, '\n');
    if (text.empty() || lines.size() != 3) return DefaultValue();
    ColorDataTypeSerializer color;
    SingleDataTypeSerializer single;
    std::vector<engine::GradientColorKey> colorKeys;
    for (const std::string_view key : Split(lines[1], '#')) {
        const auto parts = Split(key, '|');
        // An empty line still splits into one empty piece, which has no bar and is skipped here,
        // giving no keys. Only a wrong shape drops a key: an unreadable time becomes 0 and a
        // colour with a wrong count becomes white.
        if (parts.size() != 2) continue;
        engine::GradientColorKey k;
        k.color = color.DeserializeAndCast(parts[0]);
        k.time = single.DeserializeAndCast(parts[1]);
        // The number parser accepts words such as "Infinity" and "NaN", so the time has to be
        // tested after reading as well as before writing.
        if (std::isfinite(k.time)) colorKeys.push_back(k);
    }
    std::vector<engine::GradientAlphaKey> alphaKeys;
    for (const std::string_view key : Split(lines[2], '#')) {
        const auto parts = Split(key, '|');
        if (parts.size() != 2) continue;
        engine::GradientAlphaKey k;
        k.alpha = single.DeserializeAndCast(parts[0]);
        k.time = single.DeserializeAndCast(parts[1]);
        if (std::isfinite(k.time)) alphaKeys.push_back(k);
    }
    // An unreadable mode reads as 0. Only 1 selects Fixed; every other number gives Blend.
    const int mode = Int32DataTypeSerializer().DeserializeAndCast(lines[0]);
    return engine::Gradient(std::move(colorKeys), std::move(alphaKeys),
                            mode == 1 ? engine::GradientMode::Fixed : engine::GradientMode::Blend);
}

// ---- enumerations and assets ----

std::string EnumDataTypeSerializer::DefaultSerializedValue() {
    throw std::logic_error("Can't provide enum default value. Use method GetDefaultSerializedValue() instead");
}

std::string EnumDataTypeSerializer::Serialize(const std::any& value) {
    // The pointer form of std::any_cast yields null for an empty std::any or another type instead
    // of throwing, so such input gives the empty text.
    const auto* typed = std::any_cast<EnumValue>(&value);
    if (!typed) return {};
    return typed->typeName + "|" + Int32DataTypeSerializer().SerializeValue(static_cast<std::int32_t>(typed->value));
}

std::any EnumDataTypeSerializer::Deserialize(std::string_view text) {
    const auto parts = Split(text, '|');
    if (text.empty() || parts.size() != 2) return {};
    const auto typeName = TypeUtils::TryParseClassType(parts[0]);
    // The type name is resolved first, because member names can only be looked up within a known
    // enumeration.
    if (!typeName || !TypeUtils::IsEnumType(*typeName)) return {};
    const std::string_view member = Trim(parts[1]);
    // Names are tried before numbers and must match exactly, including letter case.
    for (const auto& [name, number] : TypeUtils::EnumMembers(*typeName))
        if (name == member) return EnumValue{*typeName, number};
    std::string_view digits = member;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    // Exactly one sign is allowed. Without this check "+-5" would lose its plus below and then
    // parse as -5. It also ensures that member is not empty before its first character is read.
    if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front()))) return {};
    long long number = 0;
    // std::from_chars takes a leading minus for signed types but no plus, so only the plus is
    // removed. The number need not belong to a declared member.
    std::string_view numberText = member.front() == '+' ? member.substr(1) : member;
    const auto [end, error] = std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    if (error != std::errc() || end != numberText.data() + numberText.size()) return {};
    return EnumValue{*typeName, number};
}

std::string EnumDataTypeSerializer::GetDefaultSerializedValue(std::string_view enumTypeName) {
    auto members = TypeUtils::EnumMembers(enumTypeName);
    if (members.empty()) return {};
    // Compared as unsigned, negative values sort after all others: among -1, 0 and 1 the result is
    // 0, because -1 becomes 2^64 - 1. Among equal values the one listed first wins.
    const auto first = std::min_element(members.begin(), members.end(), [](const auto& a, const auto& b) {
        return static_cast<unsigned long long>(a.second) < static_cast<unsigned long long>(b.second);
    });
    return Serialize(EnumValue{std::string(enumTypeName), first->second});
}

std::string AssetDataTypeSerializer::Serialize(const std::any& value) {
    // No asset is the empty text, as for every other type; only a real asset needs the editor.
    const auto* asset = std::any_cast<AssetReference>(&value);
    // Both an empty std::any and an empty reference count as no asset. A value of another type
    // falls through to the exception, unlike in the other serializers, which answer it with the
    // empty text.
    if (!value.has_value() || (asset && !*asset)) return {};
    throw std::logic_error("Asset type is supported only in the editor");
}

// For the empty text the result is a std::any that holds an empty reference, not an empty
// std::any. Serialize turns it back into the empty text.
std::any AssetDataTypeSerializer::Deserialize(std::string_view text) { return DeserializeAndCastObject(text); }

AssetReference AssetDataTypeSerializer::DeserializeAndCastObject(std::string_view text) {
    if (text.empty()) return nullptr;
    throw std::logic_error("Asset type is supported only in the editor");
}

}  // namespace DevTools
