#pragma once
#include <memory>

namespace Services {
class ILoggerService;
class IBuildInfoService;
class IDataService;
class IThreadingService;
class IUAService;
class INavrokExtension;
namespace Analytics {
class IAnalyticsService;
}
namespace Ads {
class IAdsService;
}

/// The kit's version and its own log origin, for the services that report them.
struct NavrokInfo {
    static constexpr const char* Version = "1.5.7";
    static constexpr const char* LoggerOrigin = "Navrok";
};

/// The service references handed to the analytics and advertisement set-up.
struct NavrokBaseServices {
    std::shared_ptr<ILoggerService> Logger;
    std::shared_ptr<IBuildInfoService> BuildInfo;
    std::shared_ptr<IDataService> Data;
    std::shared_ptr<Analytics::IAnalyticsService> Analytics;  ///< the lazy facade
    std::shared_ptr<Ads::IAdsService> Ads;                    ///< the ads facade
    std::shared_ptr<IThreadingService> Threading;
    std::shared_ptr<IUAService> UaService;
    INavrokExtension* Extension = nullptr;  ///< may be null
};

}  // namespace Services
