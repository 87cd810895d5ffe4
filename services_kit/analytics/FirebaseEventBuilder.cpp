/*
 * Collects the parameters of one Firebase event and sends it, or holds it until Firebase is ready.
 * Handle starts a builder, the chained methods append parameters in call order, and LogEvent
 * finishes. Parameters are only appended, so adding the same name twice keeps both entries. The
 * queue and the ready flag are shared by all builders in the process.
 */
#include "services_kit/analytics/FirebaseEventBuilder.h"

#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/analytics/LevelEvents.h"
#include "services_kit/analytics/LoadTimeInfoEvent.h"
#include "services_kit/base/NavrokKit.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/base/TimeUtils.h"

#include "engine/platform/Application.h"

#include <mutex>

namespace Services::Analytics {

namespace {
std::mutex gQueueMutex;
std::vector<FirebaseEventBuilder::FirebaseEvent> gQueue;
std::string gCountryCode = "US";
}  // namespace

size_t FirebaseEventBuilder::QueuedCount() {
    std::lock_guard guard(gQueueMutex);
    return gQueue.size();
}

void FirebaseEventBuilder::ResetForTests() {
    // The queue and the flag change under one lock. LogEvent checks readiness under the same lock,
    // so it can't see one reset without the other.
    std::lock_guard guard(gQueueMutex);
    gQueue.clear();
    Ready().store(false);
}

FirebaseEventBuilder FirebaseEventBuilder::Handle(const std::string& eventName, IAnalyticsEvent::IExtender* extender) {
    FirebaseEventBuilder builder(eventName);
    if (!extender) return builder;
    // Extend returns a reference, possibly to the local builder. Returning by value copies it
    // before the local goes away.
    return extender->Extend(builder);
}

void FirebaseEventBuilder::LogEvent() {
    std::vector<FirebaseEvent> flush;
    {
        std::lock_guard guard(gQueueMutex);
        // Checked under the lock so that no event can be added to the queue between another
        // thread's check and its flush.
        if (!FirebaseReady()) {
            // Stores copies, so the builder may be destroyed right away. The event keeps the
            // values it had now, including engine_time, however late it is sent.
            gQueue.push_back({_eventName, _parameters});
            return;
        }
        // Empties the shared queue in one step, so a held-back event is taken by one flush only.
        flush.swap(gQueue);
        auto firebase = NavrokPlatform::Firebase();
        if (!firebase) return;
        // Sent under the lock so held-back events keep their order against later ones.
        for (const auto& queued : flush) firebase->LogEvent(queued.Name, queued.Parameters);
        // The mutex isn't recursive and is still held here, so the Firebase object must not log
        // through a builder from inside its LogEvent.
        firebase->LogEvent(_eventName, _parameters);
    }
}

// Measures the text in UTF-16 units and cuts only between whole characters, so the result never
// ends in half a UTF-8 sequence. Expects valid UTF-8.
std::string FirebaseEventBuilder::Truncate(const std::string& value) {
    size_t units = 0;
    for (size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // The first byte of a UTF-8 character tells how many bytes it takes.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A four-byte character needs a surrogate pair, so it counts as 2. After 99 letters such a
        // character would make 101 and is dropped whole, leaving 99.
        const size_t utf16 = length == 4 ? 2 : 1;
        if (units + utf16 > MaxValueLength) return value.substr(0, i);
        units += utf16;
        i += length;
    }
    return value;
}

FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(const std::string& name, const std::string& value) {
    // The byte size is a cheap first test: a text never has more UTF-16 units than bytes, so one
    // within the limit needs no cutting. A longer one may still come back whole if it has
    // multi-byte characters.
    _parameters.push_back({name, value.size() > MaxValueLength ? Truncate(value) : value});
    return *this;
}
FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(const std::string& name, int64_t value) {
    _parameters.push_back({name, value});
    return *this;
}
FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(const std::string& name, double value) {
    _parameters.push_back({name, value});
    return *this;
}
FirebaseEventBuilder& FirebaseEventBuilder::AddParameter(const std::string& name, bool value) {
    // The explicit std::string matters: a plain char pointer converts to bool more readily than to
    // std::string, which could select this same overload again.
    return AddParameter(name, std::string(value ? "true" : "false"));
}

FirebaseEventBuilder& FirebaseEventBuilder::WithGameContext(const Models::GameContext& context) {
    AddParameter("initial_config_version", context.InitialConfigVersion);
    AddParameter("current_config_version", context.CurrentConfigVersion);
    auto analytics = NavrokKit::Analytics();
    // Without an analytics service the id is sent as empty text, so the parameter keeps its place
    // in the list.
    return AddParameter("adjust_id", analytics ? analytics->AdjustAdId() : std::string());
}

FirebaseEventBuilder& FirebaseEventBuilder::WithSessionContext(const Models::SessionContext& context) {
    AddParameter("session_id", static_cast<int64_t>(context.SessionId));
    AddParameter("session_event_id", static_cast<int64_t>(context.SessionEventId));
    return AddParameter("engine_time", static_cast<double>(Models::SessionContext::EngineTime()));
}

FirebaseEventBuilder& FirebaseEventBuilder::WithLevelContext(const LevelContext& context) {
    AddParameter("level_type", context.LevelType);
    AddParameter("level_number", static_cast<int64_t>(context.LevelNumber));
    return AddParameter("level_name", context.LevelName);
}

FirebaseEventBuilder& FirebaseEventBuilder::WithEngineVersion() {
    return AddParameter("engine_version", std::string(EngineVersionText));
}

FirebaseEventBuilder& FirebaseEventBuilder::WithLocaleInfo() {
    AddParameter("engine_language", std::string(engine::SystemLanguageName(engine::Application::SystemLanguage())));
    std::string os;
    // A failed language lookup must not lose the event, so it is sent with an empty os_language.
    try {
        os = ApplicationUtils::GetSystemLanguage();
    } catch (...) {
        os = "";
    }
    return AddParameter("os_language", os);
}

FirebaseEventBuilder& FirebaseEventBuilder::LoadTimeInfo(const ILoadTimeInfoEvent& e) {
    // The event adds its own load times, so the builder needs no knowledge of the concrete event
    // type.
    return e.AddLoadTimeInfo(*this);
}

FirebaseEventBuilder& FirebaseEventBuilder::ConsentInfo(const std::optional<std::string>& cmpStatus,
                                                        const std::string& attStatus) {
    // A missing status is sent as empty text, unlike the level number, progress and fail reason
    // below, which are left out when absent.
    AddParameter("cmp_status", cmpStatus.value_or(""));
    return AddParameter("att_status", attStatus);
}

FirebaseEventBuilder& FirebaseEventBuilder::OnLevel(std::optional<int> level) {
    AddParameter("game_type", std::string("main"));
    if (level) AddParameter("level_num", static_cast<int64_t>(*level));
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::WithProgress(const std::optional<Events::LevelProgress>& progress) {
    if (progress) AddParameter("move_count", static_cast<int64_t>(progress->moveCount));
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::WithFailReason(const std::optional<std::string>& reason) {
    if (reason) AddParameter("reason", *reason);
    return *this;
}

FirebaseEventBuilder& FirebaseEventBuilder::ADPlatform() {
    return AddParameter("ad_platform", std::string("applovinmax"));
}
FirebaseEventBuilder& FirebaseEventBuilder::AdFormat(AdType type) {
    return AddParameter("ad_format", AdTypeExtensions::AsAdFormatValue(type));
}
FirebaseEventBuilder& FirebaseEventBuilder::Placement(const std::string& placementId) {
    return AddParameter("placement_id", placementId);
}
FirebaseEventBuilder& FirebaseEventBuilder::AdRequestId(int id) {
    return AddParameter("ad_request_id", static_cast<int64_t>(id));
}
FirebaseEventBuilder& FirebaseEventBuilder::AdLoadTime(double seconds) { return AddParameter("ad_load_time", seconds); }
FirebaseEventBuilder& FirebaseEventBuilder::AdShowTime(double seconds) { return AddParameter("ad_show_time", seconds); }

FirebaseEventBuilder& FirebaseEventBuilder::AdInfo(const std::optional<MaxSdkAdInfo>& info,
                                                   const std::string& creativeReviewId) {
    // Without ad info all seven parameters are left out, including the country, currency and
    // review id that don't come from it.
    if (!info) return *this;
    AddParameter("country_code", gCountryCode);
    AddParameter("network_name", info->NetworkName);
    AddParameter("network_placement", info->NetworkPlacement);
    AddParameter("creative_id", info->CreativeIdentifier);
    AddParameter("creative_review_id", creativeReviewId);
    AddParameter("currency", std::string("USD"));
    return AddParameter("value", info->Revenue);
}

FirebaseEventBuilder& FirebaseEventBuilder::AdExperiment(const std::optional<MaxSdkAdInfo>& info) {
    // Same rule as AdInfo: no info, no waterfall parameters.
    if (!info) return *this;
    AddParameter("waterfall_name", info->WaterfallName);
    return AddParameter("waterfall_test_name", info->WaterfallTestName);
}

}  // namespace Services::Analytics
