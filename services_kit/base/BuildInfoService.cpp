/*
 * Reads the build's id and git ref once, in the constructor, and logs the outcome. A resource that
 * is missing, has no text or is not a JSON object leaves _buildInfo empty and ends in the warning.
 */
#include "services_kit/base/BuildInfoService.h"

#include "services_kit/base/ILoggerService.h"

#include "engine/content/Resources.h"

namespace Services {

BuildInfoService::BuildInfoService(ILoggerService& logger) {
    if (engine::Resources::Exists(BuildInfoFileName)) {
        if (auto text = engine::Resources::LoadText(BuildInfoFileName)) {
            // Build pipelines write the id as a number or as text; both name the build.
            engine::Json json;
            std::string error;
            if (engine::TryParseJson(*text, json, error) && json.is_object()) {
                // A missing or null key gives an empty string. Text is taken without its quotes,
                // and other values are dumped as JSON, so 42 becomes "42".
                auto field = [&](const char* key) -> std::string {
                    auto it = json.find(key);
                    if (it == json.end() || it->is_null()) return "";
                    return it->is_string() ? it->get<std::string>() : it->dump();
                };
                // A JSON object without either key still counts as available, with both fields
                // empty.
                _buildInfo = Services::BuildInfo{field("Id"), field("GitRef")};
            }
        }
    }
    if (_buildInfo)
        logger.Log("Navrok",
                   "BuildInfoService is ready : id [" + _buildInfo->Id + "] git ref [" + _buildInfo->GitRef + "]");
    else
        logger.LogWarning("Navrok", "BuildInfoService is not available");
}

}  // namespace Services
