#pragma once
#include "services_kit/base/IAndroidClasses.h"
#include "services_kit/base/standins/StandinJournal.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace Services::Standins {

/// Stand-in of "com.quorrel.navrok.TimeUtils": milliseconds of the game's real-time clock as published to the
/// stand-ins (both the process and the activity time), or fixed values set by a test; can be scripted to fail.
class StandinNavrokTimeUtils final : public INavrokTimeUtilsClass {
public:
    StandinNavrokTimeUtils();
    int64_t GetMillisecondsSinceProcessStart() override;
    int64_t GetMillisecondsSinceEnginePlayerActivityCreation() override;
    /// Fixes both answers (milliseconds); nullopt returns to the clock.
    void SetFixed(std::optional<int64_t> processMs, std::optional<int64_t> activityMs);
    /// Makes every call throw this message; "" clears it.
    void SetFailure(const std::string& message);

private:
    std::mutex _mutex;
    std::optional<int64_t> _processMs, _activityMs;
    std::string _failure;
};

/// Stand-in of "com.quorrel.navrok.SystemUtils".
class StandinNavrokSystemUtils final : public INavrokSystemUtilsClass {
public:
    explicit StandinNavrokSystemUtils(std::shared_ptr<StandinJournal> journal = nullptr);
    std::optional<std::string> GetDevicePerformanceClass() override;
    std::string GetSystemLanguage() override;
    /// The answers; a null performance class stands for Java's null.
    void SetAnswers(std::optional<std::string> performanceClass, std::string language);
    /// Makes every call throw this message; "" clears it.
    void SetFailure(const std::string& message);

private:
    std::shared_ptr<StandinJournal> _journal;
    std::mutex _mutex;
    std::optional<std::string> _performanceClass = std::string("Medium");
    std::string _language = "en";
    std::string _failure;
};

}  // namespace Services::Standins
