/*
 * Runs the Firebase dependency check and finishes the set-up in its callback. Start copies the
 * services it needs into that callback, which stops with an error log if a dependency is
 * unavailable. Otherwise it sets the crash-reporting keys, marks FirebaseEventBuilder ready,
 * queues the user id for the main thread, extends the logger and tracks the load time. The ready
 * flag has to be set before the load event is tracked, because the builder holds events back until
 * then.
 */
#include "services_kit/analytics/FirebaseInit.h"

#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/SystemLoadTracking.h"
#include "services_kit/base/IThreadingService.h"
#include "services_kit/base/NavrokBaseServices.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/base/TimeUtils.h"
#include "services_kit/logger/EngineConsoleLoggerOutput.h"
#include "services_kit/base/ILoggerService.h"
#include "services_kit/remote_config/Skelvar.h"

#include "engine/io/PlayerPrefs.h"

#include <cstdio>
#include <stdexcept>

namespace Services::Analytics {

namespace {
// Uses the enum's numeric value as an index, so the table must keep the order of
// FirebaseDependencyStatus.
const char* StatusName(FirebaseDependencyStatus status) {
    static const char* names[] = {"Available",
                                  "UnavailableDisabled",
                                  "UnavailableInvalid",
                                  "UnavailableMissing",
                                  "UnavailablePermission",
                                  "UnavailableUpdating",
                                  "UnavailableUpdaterequired",
                                  "UnavailableOther"};
    const auto i = static_cast<size_t>(status);
    // The cast to an unsigned index turns a negative status into a huge one, so this single
    // comparison catches values on both sides of the table.
    return i < std::size(names) ? names[i] : "UnavailableOther";
}
}  // namespace

void FirebaseInit::UpdateLoggerService(ILoggerService& loggerService, std::shared_ptr<IAnalyticsService> analytics,
                                       std::function<bool()> kitInitialized) {
    loggerService.AddOutput(std::make_shared<Logging::CrashlyticsLoggerOutput>());
    loggerService.AddOutput(
            std::make_shared<Logging::AnalyticsLoggerOutput>(std::move(analytics), std::move(kitInitialized)));
}

// Returns without a log line or callback when Firebase, the logger or analytics is absent;
// threading alone is optional.
void FirebaseInit::Start(const NavrokBaseServices& services, std::function<bool()> kitInitialized) {
    auto firebase = NavrokPlatform::Firebase();
    auto loggerService = services.Logger;
    auto threading = services.Threading;
    auto analytics = services.Analytics;
    if (!firebase || !loggerService || !analytics) return;
    // Taken before the check begins, so the reported duration includes the wait for Firebase.
    const float startTime = TimeUtils::GetSecondsSinceProcessStarted();
    firebase->CheckAndFixDependenciesAsync([loggerService, threading, analytics,
                                            kitInitialized = std::move(kitInitialized),
                                            startTime](FirebaseDependencyStatus status) {
        // Keeps a failure in the set-up from escaping into Firebase's thread; steps completed
        // before the throw stay in effect.
        try {
            if (status != FirebaseDependencyStatus::Available) {
                const std::string message =
                        std::string("Could not resolve all Firebase dependencies: ") + StatusName(status);
                // The message is wrapped in an exception as well, since the logger takes an
                // exception pointer beside the text.
                loggerService->LogError(LoggerOrigin, message, std::make_exception_ptr(std::runtime_error(message)));
                return;
            }
            auto sdk = NavrokPlatform::Firebase();
            if (RemoteConfig::Skelvar::debugDevice()) {
                if (sdk) sdk->SetLogLevelDebug(true);
                loggerService->SetCustomKey("Environment", "Debug");
            }
            loggerService->SetCustomKey("Platform", "android");
            loggerService->SetCustomKey("PerformanceClass", ApplicationUtils::GetDevicePerformanceClass());
            FirebaseEventBuilder::SetFirebaseReady(true);
            // Without a threading service the user id is set neither as a crash key nor as a user
            // property.
            if (threading)
                threading->ExecuteOnMainThread([loggerService] {
                    const auto id = engine::PlayerPrefs::GetString(SystemLoadTracking::UserIdKey);
                    loggerService->SetCustomKey("navrok_user_id", id);
                    if (auto f = NavrokPlatform::Firebase()) f->SetUserProperty("navrok_user_id", id);
                });
            UpdateLoggerService(*loggerService, analytics, kitInitialized);
            LogInitTime(startTime, *loggerService, *analytics);
        } catch (...) {
            loggerService->LogError(LoggerOrigin, "Firebase init failure", std::current_exception());
        }
    });
}

// The event supplies its own ProcessTime, so the log line and the tracked event show the same
// moment: 3.456 is logged as "Firebase initialized @ 3.46s".
void FirebaseInit::LogInitTime(float startTime, ILoggerService& logger, IAnalyticsService& analytics) {
    auto loaded = std::make_shared<Events::SubsystemLoadEvent>("Firebase", SdkVersion, startTime);
    analytics.TrackEvent(loaded);
    char line[64];
    std::snprintf(line, sizeof line, "Firebase initialized @ %.2fs", loaded->ProcessTime);
    logger.Log(NavrokInfo::LoggerOrigin, line);
}

}  // namespace Services::Analytics
