#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dev_tools/tuning/AutoConfigType.h"
#include "engine/content/Resources.h"

namespace DevTools::Tuning {

/// Declaration of one tuning value.
struct AutoConfigEntrySettings {
    std::string description;  ///< name within its group: part of the key and the caption in the editor
    AutoConfigType type = AutoConfigType::Int;
    std::string enumType;      ///< registered name of the enumeration; read only for Enum entries
    std::string defaultValue;  ///< the default as text (AutoConfigTypeHelper's text forms)
    std::string getterName;    ///< authored with the entry; nothing reads it at run time

    ENGINE_FIELDS(AutoConfigEntrySettings, description, type, enumType, defaultValue, getterName)
};

/// A named group of tuning values: one section of the editor window.
struct AutoConfigGroupSettings {
    std::string name = "COMMON";  ///< part of each key and the section's caption
    std::vector<AutoConfigEntrySettings> entries;

    ENGINE_FIELDS(AutoConfigGroupSettings, name, entries)
};

/// The authored settings asset, the packaged resource "AutoConfigSettings".
class AutoConfigSettings : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "AutoConfigSettings"; }
    /// Resource name the manager loads.
    static constexpr std::string_view ResourceName = "AutoConfigSettings";

    bool forceDefaultValues = false;  ///< every read returns the declared default
    std::vector<AutoConfigGroupSettings> groups;

    ENGINE_FIELDS(AutoConfigSettings, forceDefaultValues, groups)
};

}  // namespace DevTools::Tuning
