/*
 * Passes typed events and level events on to the kit's analytics service and drops named events.
 * The tracking switch given at construction gates the handler registration and the sending methods
 * alike, and the service is fetched again for each send, with a missing one silently skipped.
 * Level methods wrap their arguments in a LevelContext and do not forward the parameter list.
 * Turning parameters into JSON is a separate static step that depends on neither the switch nor
 * the service.
 */
#include "core/analytics/NavrokAnalyticsImpl.h"

#include <nlohmann/json.hpp>

#include "core/analytics/KitLevelEvents.h"
#include "core/analytics/TutorialEventHandler.h"
#include "services_kit/core/Navrok.h"

namespace Lumbrix::Analytics {

namespace {
constexpr const char* kLevelType = "main";
}

NavrokAnalyticsImpl::NavrokAnalyticsImpl(bool trackEvents,
                                         std::shared_ptr<Services::Analytics::IAnalyticsService> service)
    : _trackEvents(trackEvents), _service(std::move(service)) {
    // With tracking off, the tutorial handlers are not registered either, so the kit is left
    // untouched.
    if (!_trackEvents) return;
    // The kit's facade keeps registrations made before its start-up and replays them.
    if (auto kit = Service()) {
        kit->RegisterEventHandler(std::make_shared<StartTutorialEventHandler>());
        kit->RegisterEventHandler(std::make_shared<FinishTutorialEventHandler>());
    }
}

// A service passed to the constructor wins; otherwise the kit is asked on each call, so an
// instance built early is not tied to what the kit returned then. Callers must handle null.
std::shared_ptr<Services::Analytics::IAnalyticsService> NavrokAnalyticsImpl::Service() const {
    return _service ? _service : Services::Navrok::Analytics();
}

void NavrokAnalyticsImpl::TrackEvent(const std::string&, const ParamList&) {}

void NavrokAnalyticsImpl::TrackTypedEvent(std::type_index type,
                                          std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                                          EventExtender extender) {
    if (!_trackEvents) return;
    // The type travels beside the pointer because the pointer only shows the base class, and the
    // static type the event was sent as would be lost.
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
    // A failure comes without a duration, so 0.0 goes in the place where a completion passes its
    // seconds.
    if (auto service = Service())
        service->TrackEvent(std::make_shared<LevelFailEvent>(
                Services::Analytics::LevelContext(kLevelType, level, world), 0.0, std::nullopt, std::string()));
}

// Writes the parameters as one JSON object in list order: a long "level" of 3 and a bool "won" of
// true give {"level":3,"won":true}. An empty list gives an empty string, not "{}".
std::string NavrokAnalyticsImpl::ConvertSkelvarParameters(const ParamList& parameters) {
    if (parameters.empty()) return "";
    // The JSON writer escapes what names and strings hold (quotes, backslashes, control characters); a Param
    // without a value becomes null, and bytes that are not UTF-8 are replaced rather than thrown on.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Param* p : parameters) {
        // Indexing creates the member as null before a value is known, which is what a Param
        // without one leaves behind. A repeated name reuses the same member, so a later value
        // replaces the earlier one in its original position.
        nlohmann::ordered_json& value = out[p->Name];
        // The first flag that is set decides, in the order string, bool, long, double, so a Param
        // with several flags yields one value.
        if (p->HasStringValue) {
            value = p->StringValue;
        } else if (p->HasBoolValue) {
            value = p->BoolValue;
        } else if (p->HasLongValue) {
            value = p->LongValue;
        } else if (p->HasDoubleValue) {
            value = p->DoubleValue;
        }
    }
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Lumbrix::Analytics
