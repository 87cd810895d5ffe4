#pragma once

#include <string>
#include <vector>

#include "dev_tools/tuning/AutoConfigEntryData.h"
#include "engine/content/JsonMapper.h"

namespace DevTools::Tuning {

/// One tuning value in a cloud snapshot.
struct SerializableAppConfig {
    std::string Key;    ///< the entry's preferences key
    std::string Group;  ///< the entry's group (not read back)
    std::string Value;  ///< the text of the entry's cached value

    ENGINE_FIELDS(SerializableAppConfig, Key, Group, Value)
};

/// The snapshot of every tuning value stored in the cloud: {"Configs":[{"Key":..,"Group":..,"Value":..}]}.
struct SerializableAppConfigs {
    std::vector<SerializableAppConfig> Configs;

    /// Appends one entry's key, group and value text.
    void AddConfig(const AutoConfigEntryData& entry);
    /// The JSON text, fields in declaration order, no white space.
    std::string ToJson() const;
    /// Reads a snapshot; AutoConfigFormatError when the text is not one.
    static SerializableAppConfigs FromJson(std::string_view text);

    ENGINE_FIELDS(SerializableAppConfigs, Configs)
};

}  // namespace DevTools::Tuning
