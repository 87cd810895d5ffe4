#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/EnumNames.h"

namespace DevTools {

/// Name resolution for the types an authored call may name: the enumerations and authored-asset classes the
/// game registers (C++ has no run-time type look-up by name, so this table stands in for one).
class TypeUtils {
public:
    /// Registers an enumeration under its qualified name (also in the component registry's enum table).
    template <engine::NamedEnum E>
    static void RegisterEnum(std::string_view qualifiedName) {
        engine::ComponentRegistry::RegisterEnum<E>(qualifiedName);
        AddEnum(typeid(E), qualifiedName);
    }
    /// Registers a non-generic authored-asset class under its qualified name.
    static void RegisterAssetType(std::type_index type, std::string_view qualifiedName);

    /// Resolves the trimmed text as a type name, ignoring letter case; the canonical name, or nothing.
    static std::optional<std::string> TryParseClassType(std::string_view text);
    /// True for a registered enumeration (with at least one value).
    static bool IsEnumType(std::string_view qualifiedName);
    /// True for a registered authored-asset class.
    static bool IsRegularAssetType(std::string_view qualifiedName);
    /// Qualified name of a registered enum or asset C++ type, or nothing.
    static std::optional<std::string> NameOf(std::type_index type);
    /// Members of a registered enumeration in declaration order.
    static std::vector<std::pair<std::string, long long>> EnumMembers(std::string_view qualifiedName);
    /// The simple name of a qualified one (after the last "::").
    static std::string SimpleName(std::string_view qualifiedName);

private:
    static void AddEnum(std::type_index type, std::string_view qualifiedName);
};

}  // namespace DevTools
