#pragma once
#include <string>

namespace Services {

/// Process-relative timing from the kit's platform class; never throws (0 and an error line instead).
class TimeUtils {
public:
    static constexpr const char* LoggerOrigin = "TimeUtils";
    /// Seconds since the process started.
    static float GetSecondsSinceProcessStarted();
    /// Seconds since the engine's player activity was created.
    static float GetSecondsSinceEnginePlayerActivityCreation();
};

/// Device facts from the kit's platform class.
class ApplicationUtils {
public:
    /// The device performance class, "Unknown" when the call answers null or fails.
    static std::string GetDevicePerformanceClass();
    /// The system language; a failure reaches the caller.
    static std::string GetSystemLanguage();
    /// Always true on this platform.
    static bool IsUIApplicationStateActive() { return true; }
};

}  // namespace Services
