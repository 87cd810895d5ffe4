#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/content/detail/ForEach.h"

namespace engine {

/// One enum value with its authored name.
template <class E>
struct EnumEntry {
    E value;                ///< the value
    std::string_view name;  ///< its name as written in code and content
};

/// True when an enum has a name table declared with ENGINE_ENUM_NAMES (found by argument-dependent look-up).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    {EnumNameTable(e)};
};

/// Enum <-> name table of an enum declared with ENGINE_ENUM_NAMES; usable from any code.
template <class E>
struct EnumNames {
    static_assert(NamedEnum<E>, "declare the enum's names with ENGINE_ENUM_NAMES next to the enum");

    /// Every value with its name, in declaration order.
    static constexpr auto All() { return EnumNameTable(E{}); }
    /// Name of a value, or nothing for a value outside the table.
    static constexpr std::optional<std::string_view> Name(E value) {
        for (const auto& entry : All())
            if (entry.value == value) return entry.name;
        return std::nullopt;
    }
    /// Value of a name (exact, case-sensitive), or nothing.
    static constexpr std::optional<E> Parse(std::string_view name) {
        for (const auto& entry : All())
            if (entry.name == name) return entry.value;
        return std::nullopt;
    }
};

}  // namespace engine

#define ENGINE_DETAIL_ENUM_ENTRY(value) ::engine::EnumEntry<EngineEnumSelf>{EngineEnumSelf::value, #value},

/// Declares the names of an enum at namespace scope, beside the enum:
/// `ENGINE_ENUM_NAMES(ToolType, None, Razor, Brush)`.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                                               \
    constexpr auto EnumNameTable(Enum) {                                                                           \
        using EngineEnumSelf = Enum;                                                                               \
        return std::to_array<::engine::EnumEntry<Enum>>({ENGINE_FOR_EACH(ENGINE_DETAIL_ENUM_ENTRY, __VA_ARGS__)}); \
    }

/// The same for an enum nested in a class, written inside the class body.
#define ENGINE_ENUM_NAMES_IN_CLASS(Enum, ...) friend ENGINE_ENUM_NAMES(Enum, __VA_ARGS__)
