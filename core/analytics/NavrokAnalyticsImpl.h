#pragma once

#include <memory>

#include "core/analytics/IAnalytics.h"
#include "services_kit/analytics/IAnalyticsService.h"

namespace Lumbrix::Analytics {

/// Back end that hands level and typed events to the services kit's analytics pipeline. Named events and every
/// hub parameter are dropped: kit level events carry only the level context (and the duration).
class NavrokAnalyticsImpl final : public IAnalytics {
public:
    /// Forwarding on or off; the kit facade is the process-wide one unless a test gives another. With
    /// forwarding on, registers the tutorial events' handlers with the facade.
    explicit NavrokAnalyticsImpl(bool trackEvents,
                                 std::shared_ptr<Services::Analytics::IAnalyticsService> service = nullptr);

    void TrackEvent(const std::string& name, const ParamList& parameters) override;
    void TrackTypedEvent(std::type_index type, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                         EventExtender extender) override;
    int MaxParameterLength() const override { return 2147483647; }
    void TrackLevelStart(int level, const std::string& world, const ParamList& parameters) override;
    void TrackLevelComplete(int level, const std::string& world, float duration, const ParamList& parameters) override;
    void TrackLevelFail(int level, const std::string& world, const ParamList& parameters) override;
    /// The parameters as one JSON object, in order; "" for none.
    static std::string ConvertSkelvarParameters(const ParamList& parameters);

private:
    std::shared_ptr<Services::Analytics::IAnalyticsService> Service() const;
    bool _trackEvents;
    std::shared_ptr<Services::Analytics::IAnalyticsService> _service;
};

}  // namespace Lumbrix::Analytics
