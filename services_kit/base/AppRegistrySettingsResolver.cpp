#include "services_kit/base/AppRegistrySettingsResolver.h"

#include "services_kit/base/ILoggerService.h"
#include "services_kit/base/NavrokUtils.h"

#include "engine/content/Resources.h"

#include <stdexcept>

namespace Services {

AppRegistrySettings AppRegistrySettingsResolver::Load(ILoggerService& logger) {
    std::optional<AppRegistrySettings> settings;
    if (engine::Resources::Exists(ResourceName))
        if (auto text = engine::Resources::LoadText(ResourceName))
            settings = NavrokUtils::FromJson<AppRegistrySettings>(*text);
    if (!settings) throw std::runtime_error("Failed to load App Registry Settings : not found");
    logger.Log("NavrokSettings", "App Registry Settings [v" + std::to_string(settings->version) + "] loaded");
    return *settings;
}

}  // namespace Services
