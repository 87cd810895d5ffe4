#pragma once
#include "services_kit/base/ILoggerOutput.h"

#include <functional>
#include <memory>

namespace Services::Analytics {
class IAnalyticsService;
}

namespace Services::Logging {

/// Writes kit lines to the engine log while its gate is open: until the kit is initialised, or always on a debug device.
class EngineConsoleLoggerOutput final : public ILoggerOutput {
public:
    /// The gate (the kit passes "not yet initialised, or a debug device"); an empty one is always open.
    explicit EngineConsoleLoggerOutput(std::function<bool()> gateOpen);
    void Log(const std::string& message) override;
    void LogWarning(const std::string& message) override;
    /// The message, a blank and the exception's message ("" for none).
    void LogError(const std::string& message, std::exception_ptr ex) override;
    void SetCustomKey(const std::string&, const std::string&) override {}

private:
    bool GateOpen() const;
    std::function<bool()> _gateOpen;
};

/// Sends errors and custom keys to crash reporting: an error with an exception records the
/// exception (not the message), one without is written as a crash log line.
class CrashlyticsLoggerOutput final : public ILoggerOutput {
public:
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string& message, std::exception_ptr ex) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
};

/// Turns errors into exception events once the kit is initialised.
class AnalyticsLoggerOutput final : public ILoggerOutput {
public:
    /// Lines of the analytics pipeline's own origin, which are not turned into events.
    static constexpr const char* PipelineLinePrefix = "[AnalyticsService] ";
    /// Reports to `analytics` once `kitInitialized` answers true.
    AnalyticsLoggerOutput(std::shared_ptr<Analytics::IAnalyticsService> analytics, std::function<bool()> kitInitialized)
        : _analytics(std::move(analytics)), _kitInitialized(std::move(kitInitialized)) {}
    void Log(const std::string&) override {}
    void LogWarning(const std::string&) override {}
    void LogError(const std::string& message, std::exception_ptr ex) override;
    void SetCustomKey(const std::string&, const std::string&) override {}

private:
    std::shared_ptr<Analytics::IAnalyticsService> _analytics;
    std::function<bool()> _kitInitialized;
};

}  // namespace Services::Logging
