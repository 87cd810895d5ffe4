#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/analytics/Param.h"
#include "services_kit/analytics/IAnalyticsEvent.h"

namespace Lumbrix::Analytics {

/// Parameters of one event; valid only for the duration of the back end's call.
using ParamList = std::vector<Param*>;
/// The kit's extender of typed events (may be null).
using EventExtender = std::shared_ptr<Services::Analytics::IAnalyticsEvent::IExtender>;

/// One analytics back end of the hub.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    /// A named event.
    virtual void TrackEvent(const std::string& name, const ParamList& parameters) = 0;
    /// A typed event object; type is the static type it was sent as.
    virtual void TrackTypedEvent(std::type_index type, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                                 EventExtender extender) = 0;
    /// The longest string value accepted (characters).
    virtual int MaxParameterLength() const = 0;
    /// A level start.
    virtual void TrackLevelStart(int level, const std::string& world, const ParamList& parameters) = 0;
    /// A level completion; duration in seconds.
    virtual void TrackLevelComplete(int level, const std::string& world, float duration,
                                    const ParamList& parameters) = 0;
    /// A level failure.
    virtual void TrackLevelFail(int level, const std::string& world, const ParamList& parameters) = 0;
};

/// Parameters appended to every named and level event.
class ICommonParamsProvider {
public:
    virtual ~ICommonParamsProvider() = default;
    /// The parameters, in order.
    virtual const ParamList& Get() = 0;
};

/// No common parameters.
class DummyCommonParamsProvider final : public ICommonParamsProvider {
public:
    const ParamList& Get() override {
        static const ParamList empty;
        return empty;
    }
};

}  // namespace Lumbrix::Analytics
