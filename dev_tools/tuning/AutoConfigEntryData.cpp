/*
 * Formats one entry for log lines.
 */
#include "dev_tools/tuning/AutoConfigEntryData.h"

#include "dev_tools/tuning/AutoConfigTypeHelper.h"

namespace DevTools::Tuning {

std::string AutoConfigEntryData::ToString() const {
    // A type number without a name is printed as the number, so even an entry with an invalid type
    // can be logged.
    const auto typeName = engine::EnumNames<AutoConfigType>::Name(Settings.type);
    return Settings.description +
           ", Type: " + (typeName ? std::string(*typeName) : std::to_string(static_cast<int>(Settings.type))) +
           ", Value: " + AutoConfigTypeHelper::ToString(Value);
}

}  // namespace DevTools::Tuning
