#pragma once

#include <functional>
#include <string>

#include "core/analytics/Analytics.h"

namespace Lumbrix::Analytics {

/// Adds "event_id" (a counter kept in the preferences) and "config_version" to every named and level event.
class AnalyticsCommonParamsProvider final : public ICommonParamsProvider {
public:
    static constexpr const char* EventIdParamName = "event_id";
    static constexpr const char* ConfigVersionParamName = "config_version";
    static constexpr const char* NonReadyConfigVersionParamValue = "not_ready";
    static constexpr const char* EventIdPrefsKey = "event_id";

    /// Params come from hub's pool.
    explicit AnalyticsCommonParamsProvider(Analytics& hub) : _hub(hub) { _commonParams.resize(2); }
    /// Refills both slots and returns them.
    const ParamList& Get() override;
    /// Reads, increments, stores and returns the preferences counter.
    static int IncAndGetEventId();
    /// The kit's configuration version, or "not_ready" before the kit is initialised.
    static std::string ConfigVersion();
    /// Deletes the counter.
    static void Clear();

private:
    Analytics& _hub;
    ParamList _commonParams;
};

}  // namespace Lumbrix::Analytics
