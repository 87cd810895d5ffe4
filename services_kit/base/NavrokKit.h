#pragma once
#include "services_kit/base/AppRegistrySettings.h"

#include <functional>
#include <memory>

namespace Services {
class ILoggerService;
class IAppStoreService;
namespace Analytics {
class IAnalyticsService;
}

/// What the kit's static helpers (the publisher client and its remote configuration, the process timing, the
/// Firebase event builder) ask of the kit itself. They have no object to be handed their services by constructor,
/// so the kit's facade installs these answers when its state is first created; the helpers never include the
/// facade. Each answer is asked at the moment of use, so a kit started afresh (tests) is seen at once.
struct NavrokKitHooks {
    std::function<std::shared_ptr<ILoggerService>()> Logger;
    std::function<std::shared_ptr<Analytics::IAnalyticsService>()> Analytics;
    /// The settings asset; throws when it is missing.
    std::function<const AppRegistrySettings&()> Settings;
    /// The store review service; throws before the kit is initialised.
    std::function<std::shared_ptr<IAppStoreService>()> AppStore;
};

/// The installed hooks. Safe on any thread.
class NavrokKit {
public:
    static void Install(NavrokKitHooks hooks);
    /// The kit logger; before anything is installed, a logger that writes to the engine log.
    static std::shared_ptr<ILoggerService> Logger();
    /// The analytics facade; null before anything is installed.
    static std::shared_ptr<Analytics::IAnalyticsService> Analytics();
    /// The settings; throws before anything is installed or when the asset is missing.
    static const AppRegistrySettings& Settings();
    /// `Settings().config.android.googlePlay`.
    static const AppMarketConfig& CurrentAppMarketConfig() { return Settings().config.android.googlePlay; }
    /// The store review service; null before anything is installed.
    static std::shared_ptr<IAppStoreService> AppStore();
};

}  // namespace Services
