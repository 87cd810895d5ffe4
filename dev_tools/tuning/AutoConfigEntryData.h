#pragma once

#include <string>

#include "dev_tools/tuning/AutoConfigSettings.h"
#include "dev_tools/tuning/AutoConfigValue.h"

namespace DevTools::Tuning {

/// One live tuning entry: its declaration, group, preferences key and cached value.
struct AutoConfigEntryData {
    AutoConfigEntrySettings Settings;  ///< its declaration
    std::string Group;                 ///< its group's name
    std::string Key;                   ///< its preferences key
    AutoConfigValue Value;             ///< the cached value

    /// "Description, Type: Int, Value: 3" for log lines.
    std::string ToString() const;
};

}  // namespace DevTools::Tuning
