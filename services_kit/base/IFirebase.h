#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Firebase as the kit calls it: app start-up, analytics, consent, crash reporting, callable functions.
namespace Services {

/// Outcome of the dependency check.
enum class FirebaseDependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};

/// One analytics parameter: a name with a string, 64-bit integer or double value.
struct FirebaseParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

/// Firebase's consent types and their states.
enum class FirebaseConsentType { AdStorage = 0, AnalyticsStorage = 1, AdUserData = 2, AdPersonalization = 3 };
enum class FirebaseConsentStatus { Granted = 0, Denied = 1 };

/// The Firebase SDK. Methods may be called from any thread; continuations run on the SDK's own thread.
class IFirebase {
public:
    virtual ~IFirebase() = default;
    /// Asynchronous check-and-fix of the SDK's dependencies; the continuation runs on the SDK's thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> continuation) = 0;
    /// Debug log level on or off.
    virtual void SetLogLevelDebug(bool debug) = 0;

    /// Logs an analytics event.
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
    /// Sets an analytics user property.
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    /// Sets the consent states.
    virtual void SetConsent(const std::vector<std::pair<FirebaseConsentType, FirebaseConsentStatus>>& consent) = 0;

    /// Writes a crash-reporting log line.
    virtual void CrashlyticsLog(const std::string& message) = 0;
    /// Records an exception (its nested exception travels with it).
    virtual void CrashlyticsRecordException(std::exception_ptr exception) = 0;
    /// Sets a crash-reporting custom key.
    virtual void CrashlyticsSetCustomKey(const std::string& key, const std::string& value) = 0;
    /// Whether crash-report collection is enabled.
    virtual bool IsCrashlyticsCollectionEnabled() = 0;

    /// Calls the callable function of the default instance; nothing waits for its result.
    /// Throws when the call cannot be started.
    virtual void CallFunction(const std::string& name,
                              const std::vector<std::pair<std::string, std::string>>& data) = 0;
};

}  // namespace Services
