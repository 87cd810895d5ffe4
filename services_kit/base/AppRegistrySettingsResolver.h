#pragma once
#include "services_kit/base/AppRegistrySettings.h"

namespace Services {
class ILoggerService;
}

namespace Services {

/// Reads the packaged settings asset "NavrokSettings".
class AppRegistrySettingsResolver {
public:
    static constexpr const char* ResourceName = "NavrokSettings";
    /// Parses the asset and logs its version to `logger`; throws "Failed to load App Registry Settings : not found" when
    /// the resource is missing, and "... : unreadable (<reason>)" when its text is not a JSON record.
    static AppRegistrySettings Load(ILoggerService& logger);
};

}  // namespace Services
