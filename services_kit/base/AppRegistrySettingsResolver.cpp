#include "services_kit/base/AppRegistrySettingsResolver.h"

#include "services_kit/base/ILoggerService.h"

#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"

#include <stdexcept>

namespace Services {

AppRegistrySettings AppRegistrySettingsResolver::Load(ILoggerService& logger) {
    if (!engine::Resources::Exists(ResourceName))
        throw std::runtime_error("Failed to load App Registry Settings : not found");
    // A file that is there but does not read says why, so nobody looks for a missing file.
    auto text = engine::Resources::LoadText(ResourceName);
    if (!text) throw std::runtime_error("Failed to load App Registry Settings : unreadable (the file cannot be read)");
    AppRegistrySettings read;
    const auto result = engine::FromJson(*text, read);
    if (!result) throw std::runtime_error("Failed to load App Registry Settings : unreadable (" + result.error + ")");
    logger.Log("NavrokSettings", "App Registry Settings [v" + std::to_string(read.version) + "] loaded");
    return read;
}

}  // namespace Services
