#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The app package's Java classes as the kit calls them. A call that fails on the platform throws.
namespace Services {

/// The publisher's analytics client class "com.skelvar.Skelvar" (static methods and fields).
class ISkelvarAndroidClass {
public:
    virtual ~ISkelvarAndroidClass() = default;
    /// Static method "Init"(appToken, gameId).
    virtual void Init(const std::string& appToken, const std::string& gameId) = 0;
    /// Static method "SendEvent" with its 12 arguments in order.
    virtual void SendEvent(const std::string& eventName, int level, int stage, const std::string& context,
                           const std::string& appVersion, const std::string& device, const std::string& deviceId,
                           const std::string& deviceIDFA, const std::string& deviceOS, const std::string& fps,
                           const std::string& source, const std::string& campaign) = 0;
    /// Static method "determineAdvertisingInfo"; starts the advertising-id look-up.
    virtual void DetermineAdvertisingInfo() = 0;
    /// Static bool field "CheckIdfa": true while the look-up runs.
    virtual bool CheckIdfa() = 0;
    /// Static string field "IDFA": the advertising id once the look-up has ended.
    virtual std::string IDFA() = 0;
};

/// The kit's timing class "com.quorrel.navrok.TimeUtils".
class INavrokTimeUtilsClass {
public:
    virtual ~INavrokTimeUtilsClass() = default;
    /// Static "getMillisecondsSinceProcessStart".
    virtual int64_t GetMillisecondsSinceProcessStart() = 0;
    /// Static "getMillisecondsSinceEnginePlayerActivityCreation".
    virtual int64_t GetMillisecondsSinceEnginePlayerActivityCreation() = 0;
};

/// The kit's device class "com.quorrel.navrok.SystemUtils".
class INavrokSystemUtilsClass {
public:
    virtual ~INavrokSystemUtilsClass() = default;
    /// Static "getDevicePerformanceClass"; nullopt stands for a null answer.
    virtual std::optional<std::string> GetDevicePerformanceClass() = 0;
    /// Static "getSystemLanguage".
    virtual std::string GetSystemLanguage() = 0;
};

}  // namespace Services
