#pragma once
#include <functional>
#include <memory>

namespace Services {
class ILoggerService;
class IThreadingService;
struct NavrokBaseServices;
}  // namespace Services

namespace Services::Analytics {
class IAnalyticsService;

/// Confirms at start-up that Firebase's dependencies are available, then marks Firebase ready, sets the
/// crash-reporting keys and the user property, and adds the crash-reporting and analytics outputs to the logger.
class FirebaseInit {
public:
    static constexpr const char* LoggerOrigin = "FirebaseInit";
    static constexpr const char* SdkVersion = "12.5.0";

    /// Starts the dependency check with the kit's logger, threading and analytics; the rest follows on Firebase's
    /// thread (the user id on the main thread). `kitInitialized` gates the analytics output of the logger.
    static void Start(const NavrokBaseServices& services, std::function<bool()> kitInitialized);
    /// Adds a new crash-reporting output and a new analytics output (reporting to `analytics` once the kit is
    /// initialised) to the logger.
    static void UpdateLoggerService(ILoggerService& loggerService, std::shared_ptr<IAnalyticsService> analytics,
                                    std::function<bool()> kitInitialized);
    /// Tracks the Firebase subsystem-load event and logs "Firebase initialized @ {0:f2}s".
    static void LogInitTime(float startTime, ILoggerService& logger, IAnalyticsService& analytics);
};

}  // namespace Services::Analytics
