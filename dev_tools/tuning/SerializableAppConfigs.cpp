/*
 * Turns tuning entries into the snapshot text and back; reading is strict, so a damaged snapshot
 * is refused whole instead of yielding some of its values.
 */
#include "dev_tools/tuning/SerializableAppConfigs.h"

#include "dev_tools/tuning/AutoConfigTypeHelper.h"

namespace DevTools::Tuning {

void SerializableAppConfigs::AddConfig(const AutoConfigEntryData& entry) {
    Configs.push_back({entry.Key, entry.Group, AutoConfigTypeHelper::ToString(entry.Value)});
}

std::string SerializableAppConfigs::ToJson() const {
    engine::Json json;
    engine::JsonWriteContext context;
    engine::WriteJsonValue(json, *this, context);
    return json.dump();
}

SerializableAppConfigs SerializableAppConfigs::FromJson(std::string_view text) {
    engine::Json json;
    std::string error;
    if (!engine::TryParseJson(text, json, error))
        throw AutoConfigFormatError("The tuning snapshot is not JSON: " + error);
    if (!json.is_object()) throw AutoConfigFormatError("The tuning snapshot is not a JSON object");
    SerializableAppConfigs snapshot;
    engine::JsonReadContext context;
    engine::ReadJsonValue(json, snapshot, context);
    // Mismatches are collected in the context as warnings, so they have to be checked here; the
    // first becomes the error text. Otherwise a snapshot with unreadable fields would be returned
    // as if complete.
    if (!context.warnings.empty())
        throw AutoConfigFormatError("The tuning snapshot does not read: " + context.warnings.front());
    return snapshot;
}

}  // namespace DevTools::Tuning
