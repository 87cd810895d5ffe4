#pragma once
#include <memory>

namespace Services {
class ILoggerService;
class IThreadingService;
}  // namespace Services

namespace Services::Analytics {

/// Confirms at start-up that Firebase's dependencies are available, then marks Firebase ready, sets the
/// crash-reporting keys and the user property, and adds the crash-reporting and analytics outputs to the logger.
class FirebaseInit {
public:
    static constexpr const char* LoggerOrigin = "FirebaseInit";
    static constexpr const char* SdkVersion = "12.5.0";

    /// Starts the dependency check; the rest follows on Firebase's thread (the user id on the main thread).
    static void Start(std::shared_ptr<ILoggerService> loggerService, std::shared_ptr<IThreadingService> threading);
    /// Adds a new crash-reporting output and a new analytics output to the logger.
    static void UpdateLoggerService(ILoggerService& loggerService);
    /// Tracks the Firebase subsystem-load event and logs "Firebase initialized @ {0:f2}s".
    static void LogInitTime(float startTime);
};

}  // namespace Services::Analytics
