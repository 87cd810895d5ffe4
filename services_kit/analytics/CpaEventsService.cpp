/*
 * Turns level and ad counters stored in PlayerPrefs into CPA events. The constructor makes one
 * tracker per goal and then offers each the saved counters; after that, TrackLevelComplete and
 * TrackAdImpression store a new value first and pass it to all trackers. A tracker overrides just
 * the milestone it reacts to and ignores the others. Counting goals report once through a stored
 * flag, while per-occurrence goals keep no state of their own.
 */
#include "services_kit/analytics/CpaEventsService.h"

#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/analytics/KitEvents.h"

#include "engine/io/Log.h"
#include "engine/io/PlayerPrefs.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Services::Analytics {

using Tracker = CpaEventsService::CpaEventTracker;

namespace {
// A counter that was never saved reads as 0. Since targets are at least 1, counting goals stay
// silent on a first run.
int Get(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }
void Set(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }

// Overrides no milestone, so it never reports. Its fixed key and missing target pass the base
// constructor's checks, so creating it in the catch block can't fail on them.
struct NoopCpaEventTracker final : Tracker {
    explicit NoopCpaEventTracker(IAnalyticsService& s) : Tracker(s, "noop", std::nullopt) {}
};

// The value is the highest level number completed, not how many levels were completed: finishing
// level 9 meets a target of 5.
struct LevelCountCpaEventTracker final : Tracker {
    using Tracker::Tracker;
    void OnLevelCompleted(int maxLevel) override { TrackWithLimit(maxLevel, "Level count"); }
};
struct AdIntCountCpaEventTracker final : Tracker {
    using Tracker::Tracker;
    void OnAdIntImpression(int count) override { TrackWithLimit(count, "Interstitial AD impression count"); }
};
struct AdRwdCountCpaEventTracker final : Tracker {
    using Tracker::Tracker;
    void OnAdRwdImpression(int count) override { TrackWithLimit(count, "Rewarded AD impression count"); }
};
// Ignores the level and reports whenever it is called: for each new highest level, and once from
// the service's constructor.
struct LevelCompletedCpaEventTracker final : Tracker {
    using Tracker::Tracker;
    void OnLevelCompleted(int) override { TrackWithoutLimit("Level completed"); }
};
struct AdIntImpressionCpaEventTracker final : Tracker {
    using Tracker::Tracker;
    void OnAdIntImpression(int) override { TrackWithoutLimit("Interstitial AD impression"); }
};
struct AdRwdImpressionCpaEventTracker final : Tracker {
    using Tracker::Tracker;
    void OnAdRwdImpression(int) override { TrackWithoutLimit("Rewarded AD impression"); }
};
}  // namespace

Tracker::CpaEventTracker(IAnalyticsService& analyticsService, std::string eventKey, std::optional<int> targetLimit)
    : _analyticsService(analyticsService), _eventKey(std::move(eventKey)), _targetLimit(targetLimit) {
    // all_of is true for an empty range, so this rejects an empty key as well as one made only of
    // whitespace. The unsigned char parameter matters because isspace is undefined for negative
    // values.
    if (std::all_of(_eventKey.begin(), _eventKey.end(), [](unsigned char c) { return std::isspace(c); }))
        throw std::invalid_argument("Event key is empty");
    if (_targetLimit && *_targetLimit < 1)
        throw std::invalid_argument("targetLimit must be a positive number for event: " + _eventKey);
}

// The flag depends on the event key alone. Two counting goals with the same key share it, and
// changing a goal's target later doesn't make it report again.
bool Tracker::EventTracked() const { return engine::PlayerPrefs::GetInt(TrackedKeyPrefix + _eventKey, 0) == 1; }

void Tracker::TrackWithLimit(int currentValue, const std::string& description) {
    if (EventTracked()) return;
    // With a target of 5, a value of 4 stops here and 5 goes on. Values above the target count
    // too, so a milestone that was skipped over is still reported.
    if (_targetLimit && currentValue < *_targetLimit) return;
    _analyticsService.TrackEvent(std::make_shared<Events::CpaAnalyticsEvent>(_eventKey));
    // Stored after the event is handed over: if TrackEvent throws, the flag stays unset and the
    // goal can report at the next milestone.
    engine::PlayerPrefs::SetInt(TrackedKeyPrefix + _eventKey, 1);
    engine::Log::Info("[CPA " + _eventKey + "] " + description + ":" + std::to_string(currentValue) + "/" +
                      (_targetLimit ? std::to_string(*_targetLimit) : std::string()));
}

void Tracker::TrackWithoutLimit(const std::string& description) {
    _analyticsService.TrackEvent(std::make_shared<Events::CpaAnalyticsEvent>(_eventKey));
    engine::Log::Info("[CPA " + _eventKey + "] " + description);
}

// The three counting types pass the goal's value as target, so a value below 1 throws. The
// per-occurrence types pass no target and ignore the value. Exceptions from here are handled per
// goal in the constructor.
std::unique_ptr<Tracker> CpaEventsService::Create(const CpaEvent& goal) {
    auto& s = _analyticsService;
    const auto& t = goal.type;
    if (t == CpaEventDefinition::LevelCount)
        return std::make_unique<LevelCountCpaEventTracker>(s, goal.eventKey, goal.value);
    if (t == CpaEventDefinition::AdIntCount)
        return std::make_unique<AdIntCountCpaEventTracker>(s, goal.eventKey, goal.value);
    if (t == CpaEventDefinition::AdRwdCount)
        return std::make_unique<AdRwdCountCpaEventTracker>(s, goal.eventKey, goal.value);
    if (t == CpaEventDefinition::LevelCompleted)
        return std::make_unique<LevelCompletedCpaEventTracker>(s, goal.eventKey, std::nullopt);
    if (t == CpaEventDefinition::AdIntImpression)
        return std::make_unique<AdIntImpressionCpaEventTracker>(s, goal.eventKey, std::nullopt);
    if (t == CpaEventDefinition::AdRwdImpression)
        return std::make_unique<AdRwdImpressionCpaEventTracker>(s, goal.eventKey, std::nullopt);
    throw std::invalid_argument("Unsupported CPA event type: " + t);
}

CpaEventsService::CpaEventsService(IAnalyticsService& analyticsService, const std::vector<CpaEvent>& cpaEvents)
    : _analyticsService(analyticsService) {
    for (const auto& goal : cpaEvents) {
        // Catching inside the loop keeps one bad goal from stopping the rest. The analytics
        // service must already accept events at this point, because both this report and the saved
        // counters below call TrackEvent during construction.
        try {
            _trackers.push_back(Create(goal));
        } catch (...) {
            _analyticsService.TrackEvent(std::make_shared<Events::NavrokExceptionEvent>(
                    std::current_exception(), "Failure while setup CPA event tracker @ " + goal.type));
            _trackers.push_back(std::make_unique<NoopCpaEventTracker>(_analyticsService));
        }
    }
    const int level = Get(MaxCompletedLevelKey), inter = Get(AdImpressionsIntKey), rewarded = Get(AdImpressionsRwdKey);
    for (auto& tracker : _trackers) {
        tracker->OnLevelCompleted(level);
        tracker->OnAdIntImpression(inter);
        tracker->OnAdRwdImpression(rewarded);
    }
}

CpaEventsService::~CpaEventsService() = default;

void CpaEventsService::TrackLevelComplete(int level) {
    // Replays and lower levels end here, so they don't reach per-occurrence goals either. With 7
    // saved, 7 is ignored and 9 passes.
    if (Get(MaxCompletedLevelKey) >= level) return;
    Set(MaxCompletedLevelKey, level);
    for (auto& tracker : _trackers) tracker->OnLevelCompleted(level);
}

// Only rewarded and interstitial ads are counted; other types change nothing. The totals carry on
// across runs because they are read from and written back to the preferences.
void CpaEventsService::TrackAdImpression(AdType adType) {
    if (adType == AdType::Rewarded) {
        const int count = Get(AdImpressionsRwdKey) + 1;
        Set(AdImpressionsRwdKey, count);
        for (auto& tracker : _trackers) tracker->OnAdRwdImpression(count);
    } else if (adType == AdType::Interstitial) {
        const int count = Get(AdImpressionsIntKey) + 1;
        Set(AdImpressionsIntKey, count);
        for (auto& tracker : _trackers) tracker->OnAdIntImpression(count);
    }
}

}  // namespace Services::Analytics
