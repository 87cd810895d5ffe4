/*
 * Three logger outputs that turn finished kit lines into engine log entries, crash reports and
 * analytics events. Each checks at the moment of the call whether it can deliver: the console
 * output asks its gate, the crash output fetches the Firebase binding, and the analytics output
 * asks whether the kit is initialised. What can't be delivered then is dropped silently and not
 * kept for later.
 */
#include "services_kit/logger/EngineConsoleLoggerOutput.h"

#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/NavrokPlatform.h"

#include "engine/io/Log.h"

namespace Services::Logging {

EngineConsoleLoggerOutput::EngineConsoleLoggerOutput(std::function<bool()> gateOpen) : _gateOpen(std::move(gateOpen)) {}

bool EngineConsoleLoggerOutput::GateOpen() const { return !_gateOpen || _gateOpen(); }

void EngineConsoleLoggerOutput::Log(const std::string& message) {
    if (GateOpen()) engine::Log::Info(message);
}

void EngineConsoleLoggerOutput::LogWarning(const std::string& message) {
    if (GateOpen()) engine::Log::Warning(message);
}

void EngineConsoleLoggerOutput::LogError(const std::string& message, std::exception_ptr ex) {
    // The blank is added even when `ex` is null, so "[A] err" is written as "[A] err " with
    // nothing after it.
    if (GateOpen()) engine::Log::Error(message + " " + ExceptionMessage(ex));
}

void CrashlyticsLoggerOutput::LogError(const std::string& message, std::exception_ptr ex) {
    auto firebase = NavrokPlatform::Firebase();
    if (!firebase) return;
    if (ex)
        firebase->CrashlyticsRecordException(ex);
    else
        firebase->CrashlyticsLog(message);
}

void CrashlyticsLoggerOutput::SetCustomKey(const std::string& key, const std::string& value) {
    if (auto firebase = NavrokPlatform::Firebase()) firebase->CrashlyticsSetCustomKey(key, value);
}

void AnalyticsLoggerOutput::LogError(const std::string& message, std::exception_ptr ex) {
    // An unset `_kitInitialized` counts as not initialised, unlike the console gate, where an
    // unset function means open.
    if (!_analytics || !_kitInitialized || !_kitInitialized()) return;
    // An error the analytics pipeline raised itself ("Adjust disabled", a failing report) would come back to it
    // as a new exception event, and that event's handling could raise it again.
    if (message.rfind(PipelineLinePrefix, 0) == 0) return;
    _analytics->TrackEvent(std::make_shared<Analytics::Events::NavrokExceptionEvent>(ex, message));
}

}  // namespace Services::Logging
