#include "core/analytics/NavrokAnalyticsImpl.h"

#include <sstream>

#include "core/analytics/KitLevelEvents.h"
#include "services_kit/core/Navrok.h"

namespace Lumbrix::Analytics {

namespace {
constexpr const char* kLevelType = "main";
}

NavrokAnalyticsImpl::NavrokAnalyticsImpl(bool trackEvents,
                                         std::shared_ptr<Services::Analytics::IAnalyticsService> service)
    : _trackEvents(trackEvents), _service(std::move(service)) {}

std::shared_ptr<Services::Analytics::IAnalyticsService> NavrokAnalyticsImpl::Service() const {
    return _service ? _service : Services::Navrok::Analytics();
}

void NavrokAnalyticsImpl::TrackEvent(const std::string&, const ParamList&) {}

void NavrokAnalyticsImpl::TrackTypedEvent(std::type_index type,
                                          std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                                          EventExtender extender) {
    if (!_trackEvents) return;
    if (auto service = Service()) service->TrackEvent(type, std::move(e), std::move(extender));
}

void NavrokAnalyticsImpl::TrackLevelStart(int level, const std::string& world, const ParamList&) {
    if (!_trackEvents) return;
    if (auto service = Service())
        service->TrackEvent(
                std::make_shared<LevelStartEvent>(Services::Analytics::LevelContext(kLevelType, level, world)));
}

void NavrokAnalyticsImpl::TrackLevelComplete(int level, const std::string& world, float duration, const ParamList&) {
    if (!_trackEvents) return;
    if (auto service = Service())
        service->TrackEvent(
                std::make_shared<LevelCompleteEvent>(Services::Analytics::LevelContext(kLevelType, level, world),
                                                     static_cast<double>(duration), std::nullopt));
}

void NavrokAnalyticsImpl::TrackLevelFail(int level, const std::string& world, const ParamList&) {
    if (!_trackEvents) return;
    if (auto service = Service())
        service->TrackEvent(std::make_shared<LevelFailEvent>(
                Services::Analytics::LevelContext(kLevelType, level, world), 0.0, std::nullopt, std::string()));
}

std::string NavrokAnalyticsImpl::ConvertSkelvarParameters(const ParamList& parameters) {
    if (parameters.empty()) return "";
    std::ostringstream out;
    out << "{";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Param& p = *parameters[i];
        if (i) out << ",";
        out << "\"" << p.Name << "\":";
        if (p.HasStringValue) {
            std::string escaped;
            for (char c : p.StringValue) {
                if (c == '"') escaped += '\\';
                escaped += c;
            }
            out << "\"" << escaped << "\"";
        } else if (p.HasBoolValue) {
            out << (p.BoolValue ? "true" : "false");
        } else if (p.HasLongValue) {
            out << p.LongValue;
        } else if (p.HasDoubleValue) {
            out << p.DoubleValue;
        }
    }
    out << "}";
    return out.str();
}

}  // namespace Lumbrix::Analytics
