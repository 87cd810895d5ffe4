#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/content/detail/ForEach.h"

namespace engine {

/// The JSON document type of content and records; keeps keys in insertion order so output follows declaration order.
using Json = nlohmann::ordered_json;

/// One serialized field: its key and the member it maps to.
template <class C, class M>
struct FieldDef {
    using Class = C;
    using Member = M;
    std::string_view name;  ///< JSON key
    M C::*member;           ///< the member
};

/// Declares one field explicitly, for a key that differs from the member name: `engine::Field("speed", &T::_speed)`.
template <class C, class M>
constexpr FieldDef<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

/// Field list for a type that cannot declare its own (engine maths types, third-party structs); specialise it.
template <class T>
struct RecordFields;

/// A type mapped field by field: it declares `static constexpr auto Fields()` or has RecordFields specialised.
template <class T>
concept Record = requires {
    T::Fields();
}
|| requires { RecordFields<T>::Fields(); };

/// The field list of a record as a tuple of FieldDef.
template <Record T>
constexpr auto FieldsOf() {
    if constexpr (requires { T::Fields(); })
        return T::Fields();
    else
        return RecordFields<T>::Fields();
}

namespace detail {
/// Ends a macro-built field list, which leaves a trailing comma.
struct FieldListEnd {};
template <class Tuple, std::size_t... I>
constexpr auto DropLast(const Tuple& tuple, std::index_sequence<I...>) {
    return std::make_tuple(std::get<I>(tuple)...);
}
template <class... F>
constexpr auto MakeFieldTuple(F... fields) {
    return DropLast(std::make_tuple(fields...), std::make_index_sequence<sizeof...(F) - 1>{});
}
}  // namespace detail

/// Parses JSON text; on failure (malformed text, a number beyond a double, nesting deeper than
/// JsonLimits::MaxDepth) returns false with a message naming the position, never throws.
bool TryParseJson(std::string_view text, Json& out, std::string& error);

class ObjectReferenceHooks;

/// State of one read: the source name and JSON path for messages, the warnings, and the hook for references.
class JsonReadContext {
public:
    /// File or resource name put in front of warnings; empty for plain text.
    std::string source;
    /// Warn about keys that match no field (content files do; plain records ignore them silently).
    bool warnUnknownKeys = false;
    /// Messages collected so far, each with source and path.
    std::vector<std::string> warnings;
    /// Resolver of object references; null outside content loading (references then warn and stay unset).
    ObjectReferenceHooks* references = nullptr;

    /// Records a warning about the value at the current path.
    void Warn(std::string_view message);
    /// The current JSON path as a JSON pointer ("/components/0/speed"); "/" at the top.
    std::string Path() const;

    /// Enters a key or index for the lifetime of the scope.
    class Scope {
    public:
        Scope(JsonReadContext& context, std::string_view key) : _context(context) { _context._path.emplace_back(key); }
        Scope(JsonReadContext& context, std::size_t index) : _context(context) {
            _context._path.emplace_back(std::to_string(index));
        }
        ~Scope() { _context._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReadContext& _context;
    };

    /// Warns that the value has the wrong type and the current value stays.
    void WrongType(std::string_view expected, const Json& got);

private:
    std::vector<std::string> _path;
};

/// State of one write: the hook that turns object and asset references into paths.
class JsonWriteContext {
public:
    /// Writer of object references; null for plain records (references then write as null).
    ObjectReferenceHooks* references = nullptr;
};

/// Conversion of one type; specialise for types that are neither records nor handled below.
template <class T, class Enable = void>
struct JsonCodec;

/// Writes any mapped value.
template <class T>
void WriteJsonValue(Json& out, const T& value, JsonWriteContext& context) {
    JsonCodec<T>::Write(out, value, context);
}

/// Reads any mapped value in place; what the JSON lacks keeps its current value.
template <class T>
void ReadJsonValue(const Json& in, T& value, JsonReadContext& context) {
    JsonCodec<T>::Read(in, value, context);
}

namespace detail {
/// Shortest decimal text that reads back as the same float, as a JSON number (so 0.1f writes 0.1, not 0.100000001).
Json FloatToJson(float value);
/// Name of a JSON value's type for messages ("string", "number", ...).
std::string_view JsonTypeName(const Json& value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <>
struct JsonCodec<bool> {
    static void Write(Json& out, bool value, JsonWriteContext&) { out = value; }
    static void Read(const Json& in, bool& value, JsonReadContext& context) {
        if (in.is_boolean())
            value = in.get<bool>();
        else
            context.WrongType("a boolean", in);
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(Json& out, T value, JsonWriteContext&) { out = value; }
    static void Read(const Json& in, T& value, JsonReadContext& context) {
        if (in.is_number_unsigned()) {
            const auto v = in.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                value = static_cast<T>(v);
                return;
            }
        } else if (in.is_number_integer()) {
            const auto v = in.get<std::int64_t>();
            if (std::in_range<T>(v)) {
                value = static_cast<T>(v);
                return;
            }
        } else if (in.is_number_float()) {
            // Whole numbers written with a fraction part ("3.0") are still whole numbers.
            const double v = in.get<double>();
            // Range first: converting a double outside int64 to an integer is undefined.
            if (std::trunc(v) != v) {
                context.WrongType("an integer", in);
                return;
            }
            if (v >= -9.2e18 && v <= 9.2e18 && std::in_range<T>(static_cast<std::int64_t>(v))) {
                value = static_cast<T>(static_cast<std::int64_t>(v));
                return;
            }
        } else {
            context.WrongType("an integer", in);
            return;
        }
        context.Warn(std::string("integer out of range for the field; keeping ") + std::to_string(value));
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Write(Json& out, T value, JsonWriteContext&) {
        if constexpr (std::is_same_v<T, float>)
            out = detail::FloatToJson(value);
        else
            out = value;
    }
    static void Read(const Json& in, T& value, JsonReadContext& context) {
        if (!in.is_number()) {
            context.WrongType("a number", in);
            return;
        }
        const double v = in.get<double>();
        // A double beyond the float range has no float value (the conversion would be undefined).
        if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            context.Warn("number out of range for the field; keeping the current value");
            return;
        }
        value = static_cast<T>(v);
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(Json& out, const std::string& value, JsonWriteContext&) { out = value; }
    static void Read(const Json& in, std::string& value, JsonReadContext& context) {
        if (in.is_string())
            value = in.get<std::string>();
        else
            context.WrongType("a string", in);
    }
};

/// A field of type Json holds any JSON as it is (free-form parts of remote configuration, for instance).
template <>
struct JsonCodec<Json> {
    static void Write(Json& out, const Json& value, JsonWriteContext&) { out = value; }
    static void Read(const Json& in, Json& value, JsonReadContext&) { value = in; }
};

/// Enums write as their integer; they read from the integer or, when the enum has a name table, from its name.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static void Write(Json& out, T value, JsonWriteContext& context) {
        WriteJsonValue(out, static_cast<Underlying>(value), context);
    }
    static void Read(const Json& in, T& value, JsonReadContext& context) {
        if constexpr (NamedEnum<T>) {
            if (in.is_string()) {
                if (auto parsed = EnumNames<T>::Parse(in.get_ref<const std::string&>()))
                    value = *parsed;
                else
                    context.Warn(std::string("unknown enum name \"") + in.get_ref<const std::string&>() +
                                 "\"; keeping the current value");
                return;
            }
        }
        if (!in.is_number()) {
            context.WrongType("an enum number", in);
            return;
        }
        auto raw = static_cast<Underlying>(value);
        ReadJsonValue(in, raw, context);
        value = static_cast<T>(raw);
    }
};

/// A given array replaces the whole vector; each element starts from a default-constructed one.
template <class V>
struct JsonCodec<V, std::enable_if_t<detail::IsVector<V>::value>> {
    using Element = typename V::value_type;
    static void Write(Json& out, const V& value, JsonWriteContext& context) {
        out = Json::array();
        for (const auto& element : value) {
            Json item;
            WriteJsonValue(item, static_cast<const Element&>(element), context);
            out.push_back(std::move(item));
        }
    }
    static void Read(const Json& in, V& value, JsonReadContext& context) {
        if (!in.is_array()) {
            context.WrongType("an array", in);
            return;
        }
        V result;
        // Reserved up front and read in place: element addresses stay fixed, and moving the vector keeps its
        // buffer, so references taken during the read (object references resolved later) stay valid.
        result.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            JsonReadContext::Scope scope(context, i);
            if constexpr (std::is_same_v<Element, bool>) {
                bool element = false;
                ReadJsonValue(in[i], element, context);
                result.push_back(element);
            } else {
                result.emplace_back();
                ReadJsonValue(in[i], result.back(), context);
            }
        }
        value = std::move(result);
    }
};

/// A given object replaces the whole map; each value starts from a default-constructed one.
template <class M>
struct JsonCodec<M, std::enable_if_t<detail::IsStringMap<M>::value>> {
    using Mapped = typename M::mapped_type;
    static void Write(Json& out, const M& value, JsonWriteContext& context) {
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(value.size());
        // Keys are unique already, so members are appended without the linear search of operator[].
        if constexpr (std::is_same_v<M, std::map<std::string, Mapped>>) {
            for (const auto& [key, item] : value)
                WriteJsonValue(members.emplace_back(key, Json()).second, item, context);
        } else {
            // Hash maps have no stable order: write them sorted so the same record writes the same text.
            std::vector<const typename M::value_type*> sorted;
            for (const auto& entry : value) sorted.push_back(&entry);
            std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
            for (const auto* entry : sorted)
                WriteJsonValue(members.emplace_back(entry->first, Json()).second, entry->second, context);
        }
    }
    static void Read(const Json& in, M& value, JsonReadContext& context) {
        if (!in.is_object()) {
            context.WrongType("an object", in);
            return;
        }
        M result;
        for (const auto& [key, item] : in.items()) {
            JsonReadContext::Scope scope(context, key);
            auto& element = result[key] = Mapped{};  // a repeated key starts over, the last one wins
            ReadJsonValue(item, element, context);
        }
        value = std::move(result);
    }
};

/// Null is the empty optional; anything else reads into a default-constructed value.
template <class O>
struct JsonCodec<O, std::enable_if_t<detail::IsOptional<O>::value>> {
    using Value = typename O::value_type;
    static void Write(Json& out, const O& value, JsonWriteContext& context) {
        if (value)
            WriteJsonValue(out, *value, context);
        else
            out = nullptr;
    }
    static void Read(const Json& in, O& value, JsonReadContext& context) {
        if (in.is_null()) {
            value.reset();
            return;
        }
        // Read in place, so a reference resolved later (a Ref inside) points into the optional itself.
        O previous = value;
        value.emplace();
        const std::size_t warningsBefore = context.warnings.size();
        ReadJsonValue(in, *value, context);
        // A value of the wrong type leaves the optional as it was, like any other field.
        if (context.warnings.size() != warningsBefore && !in.is_object() && !in.is_array()) value = std::move(previous);
    }
};

namespace detail {
template <class T>
bool IsFieldName(std::string_view key) {
    return std::apply([&](const auto&... field) { return ((field.name == key) || ...); }, FieldsOf<T>());
}
}  // namespace detail

/// A record that checks itself after a read: it declares `std::string RefusalReason() const`, and a non-empty
/// reason undoes the read (the record keeps what it held before) and is warned about.
template <class T>
concept SelfCheckingRecord = requires(const T& record) {
    { record.RefusalReason() } -> std::convertible_to<std::string>;
};

/// Records write their fields in declaration order; reading fills the fields the JSON has and leaves the rest.
template <Record T>
struct JsonCodec<T> {
    static void Write(Json& out, const T& value, JsonWriteContext& context) {
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        std::apply(
                [&](const auto&... field) {
                    members.reserve(sizeof...(field));
                    (WriteJsonValue(members.emplace_back(std::string(field.name), Json()).second, value.*(field.member),
                                    context),
                     ...);
                },
                FieldsOf<T>());
    }
    static void Read(const Json& in, T& value, JsonReadContext& context) {
        if (!in.is_object()) {
            context.WrongType("an object", in);
            return;
        }
        if constexpr (SelfCheckingRecord<T>) {
            T previous = value;
            ReadFields(in, value, context);
            if (std::string reason = value.RefusalReason(); !reason.empty()) {
                value = std::move(previous);
                context.Warn(reason + "; the record keeps its values");
            }
        } else {
            ReadFields(in, value, context);
        }
    }

private:
    static void ReadFields(const Json& in, T& value, JsonReadContext& context) {
        std::apply(
                [&](const auto&... field) {
                    (
                            [&] {
                                auto it = in.find(field.name);
                                if (it == in.end()) return;
                                JsonReadContext::Scope scope(context, field.name);
                                ReadJsonValue(*it, value.*(field.member), context);
                            }(),
                            ...);
                },
                FieldsOf<T>());
        if (context.warnUnknownKeys) {
            for (const auto& [key, item] : in.items()) {
                if (detail::IsFieldName<T>(key)) continue;
                JsonReadContext::Scope scope(context, key);
                context.Warn("unknown key \"" + key + "\" ignored");
            }
        }
    }
};

/// Outcome of FromJson: false with an error when nothing was read; warnings name fields that kept their value.
struct JsonReadResult {
    bool ok = false;                    ///< the text was read into the record
    std::string error;                  ///< why not, when ok is false
    std::vector<std::string> warnings;  ///< fields that kept their value, with their JSON path
    /// True when ok.
    explicit operator bool() const { return ok; }
};

/// Compact JSON of a record (keys in declaration order, no spaces); indent >= 0 pretty-prints for authored files.
template <class T>
std::string ToJson(const T& record, int indent = -1) {
    JsonWriteContext context;
    Json out;
    WriteJsonValue(out, record, context);
    return out.dump(indent);
}

/// The record as a JSON document.
template <class T>
Json ToJsonValue(const T& record) {
    JsonWriteContext context;
    Json out;
    WriteJsonValue(out, record, context);
    return out;
}

/// Reads a JSON document into a record; a record needs an object, and when the document is not one nothing changes.
template <class T>
JsonReadResult FromJsonValue(const Json& json, T& record) {
    JsonReadResult result;
    if constexpr (Record<T>) {
        if (!json.is_object()) {
            result.error = "expected a JSON object, got " + std::string(detail::JsonTypeName(json));
            return result;
        }
    }
    JsonReadContext context;
    ReadJsonValue(json, record, context);
    result.ok = true;
    result.warnings = std::move(context.warnings);
    return result;
}

/// Parses JSON text into a record; malformed text gives an error and leaves the record untouched.
template <class T>
JsonReadResult FromJson(std::string_view text, T& record) {
    Json json;
    std::string error;
    if (!TryParseJson(text, json, error)) {
        JsonReadResult result;
        result.error = std::move(error);
        return result;
    }
    return FromJsonValue(json, record);
}

}  // namespace engine

#define ENGINE_DETAIL_FIELD(member) ::engine::Field(#member, &EngineFieldsSelf::member),

/// Declares a record's serialized fields inside its body, keys named after the members, in this order:
/// `ENGINE_FIELDS(Settings, volume, language, items)`.
#define ENGINE_FIELDS(Type, ...)                                                                    \
    static constexpr auto Fields() {                                                                \
        using EngineFieldsSelf = Type;                                                              \
        return ::engine::detail::MakeFieldTuple(                                                    \
                ENGINE_FOR_EACH(ENGINE_DETAIL_FIELD, __VA_ARGS__)::engine::detail::FieldListEnd{}); \
    }

/// The same for a type that adds fields to a base record or component: the base's fields come first.
#define ENGINE_FIELDS_WITH_BASE(Type, Base, ...)                                                           \
    static constexpr auto Fields() {                                                                       \
        using EngineFieldsSelf = Type;                                                                     \
        return std::tuple_cat(::engine::FieldsOf<Base>(),                                                  \
                              ::engine::detail::MakeFieldTuple(ENGINE_FOR_EACH(                            \
                                      ENGINE_DETAIL_FIELD, __VA_ARGS__)::engine::detail::FieldListEnd{})); \
    }

// The maths types' field lists belong with the mapper: any record may hold a vector or a colour.
#include "engine/content/MathFields.h"
