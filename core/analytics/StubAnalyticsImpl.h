/*
 * Declares an analytics back end whose output is the engine log alone. A single switch, set at
 * construction and changeable later, is read again on each logging call, so a change takes effect
 * from the next event.
 */
#pragma once

#include "core/analytics/IAnalytics.h"

namespace Lumbrix::Analytics {

/// Log-only back end; writes nothing unless EnableLogs.
class StubAnalyticsImpl final : public IAnalytics {
public:
    /// Logs on or off.
    explicit StubAnalyticsImpl(bool enableLogs) : _enableLogs(enableLogs) {}
    /// Whether it logs.
    bool EnableLogs() const { return _enableLogs; }
    /// Switches logging.
    void SetEnableLogs(bool enable) { _enableLogs = enable; }

    // Does nothing whatever the switch says, unlike DebugEvent, which takes the same arguments.
    void TrackEvent(const std::string& name, const ParamList& parameters) override;
    void TrackTypedEvent(std::type_index type, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                         EventExtender extender) override;
    // The largest 32-bit signed integer, so in practice parameters have no length limit.
    int MaxParameterLength() const override { return 2147483647; }
    void TrackLevelStart(int level, const std::string& world, const ParamList& parameters) override;
    void TrackLevelComplete(int level, const std::string& world, float duration, const ParamList& parameters) override;
    void TrackLevelFail(int level, const std::string& world, const ParamList& parameters) override;
    /// "Analytics event: '<name>'. Params: …" (when logging).
    void DebugEvent(const std::string& name, const ParamList& parameters);

private:
    // Shared line builder of the three level calls; extra carries the duration on completion and
    // is empty for the other two.
    void LogLevel(const char* eventName, int level, const std::string& world, const std::string& extra,
                  const ParamList& parameters);
    bool _enableLogs;
};

}  // namespace Lumbrix::Analytics
