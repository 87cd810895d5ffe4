/*
 * Keeps the names of registered enumerations and asset classes and answers look-ups by C++ type or
 * by text. Registration writes both a type-to-name map, read by NameOf, and a list of names per
 * kind, read by the other queries. Enumeration values are not stored here but fetched from the
 * component registry.
 */
#include "dev_tools/typed_values/TypeUtils.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace DevTools {
namespace {

struct Tables {
    std::map<std::type_index, std::string> namesByType;
    std::vector<std::string> enums;
    std::vector<std::string> assets;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test must come first, since std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because std::tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's text, so it lives no longer than that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

void AddUnique(std::vector<std::string>& list, std::string_view name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

}  // namespace

void TypeUtils::AddEnum(std::type_index type, std::string_view qualifiedName) {
    // Registering the same type again replaces its name here, while the list keeps each distinct
    // name once.
    GetTables().namesByType[type] = std::string(qualifiedName);
    AddUnique(GetTables().enums, qualifiedName);
}

void TypeUtils::RegisterAssetType(std::type_index type, std::string_view qualifiedName) {
    GetTables().namesByType[type] = std::string(qualifiedName);
    AddUnique(GetTables().assets, qualifiedName);
}

std::optional<std::string> TypeUtils::TryParseClassType(std::string_view text) {
    const std::string_view name = Trim(text);
    if (name.empty()) return std::nullopt;
    // Enumerations are searched before assets, and the registered spelling is returned: with
    // "Game::Mode" registered, " game::mode " gives "Game::Mode".
    for (const auto* list : {&GetTables().enums, &GetTables().assets})
        for (const auto& known : *list)
            if (EqualsIgnoreCase(known, name)) return known;
    return std::nullopt;
}

bool TypeUtils::IsEnumType(std::string_view qualifiedName) {
    const auto& enums = GetTables().enums;
    // A listed name without values in the component registry does not count as an enumeration, so
    // EnumMembers gives an empty list for it.
    return std::find(enums.begin(), enums.end(), qualifiedName) != enums.end() &&
           !engine::ComponentRegistry::EnumValues(qualifiedName).empty();
}

bool TypeUtils::IsRegularAssetType(std::string_view qualifiedName) {
    const auto& assets = GetTables().assets;
    return std::find(assets.begin(), assets.end(), qualifiedName) != assets.end();
}

std::optional<std::string> TypeUtils::NameOf(std::type_index type) {
    const auto& names = GetTables().namesByType;
    const auto found = names.find(type);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::vector<std::pair<std::string, long long>> TypeUtils::EnumMembers(std::string_view qualifiedName) {
    if (!IsEnumType(qualifiedName)) return {};
    return engine::ComponentRegistry::EnumValues(qualifiedName);
}

std::string TypeUtils::SimpleName(std::string_view qualifiedName) {
    // For "game::Mode" the last "::" is at 4, so the text from 6 on, "Mode", is returned; a name
    // without "::" comes back whole.
    const auto colon = qualifiedName.rfind("::");
    return std::string(colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 2));
}

}  // namespace DevTools
