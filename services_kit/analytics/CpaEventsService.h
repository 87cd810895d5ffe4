#pragma once
#include "services_kit/analytics/AdType.h"
#include "services_kit/base/RemoteGameConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Services::Analytics {

class IAnalyticsService;

/// Turns the remote cost-per-action goals into trackers, keeps the milestone counters in the preferences and
/// reports reached milestones as CpaAnalyticsEvents. Main thread only.
class CpaEventsService {
public:
    /// The goal types.
    struct CpaEventDefinition {
        static constexpr const char* LevelCount = "level_count";
        static constexpr const char* AdIntCount = "ad_int_count";
        static constexpr const char* AdRwdCount = "ad_rwd_count";
        static constexpr const char* LevelCompleted = "level_completed";
        static constexpr const char* AdIntImpression = "ad_int_impression";
        static constexpr const char* AdRwdImpression = "ad_rwd_impression";
    };
    static constexpr const char* MaxCompletedLevelKey = "CpaEventsService.MaxCompletedLevel";
    static constexpr const char* AdImpressionsIntKey = "CpaEventsService.AdImpressionsInt";
    static constexpr const char* AdImpressionsRwdKey = "CpaEventsService.AdImpressionsRwd";
    static constexpr const char* TrackedKeyPrefix = "AdjustCpaTracker.Events.";

    /// Base of the trackers: each reacts to one milestone.
    class CpaEventTracker {
    public:
        /// Throws std::invalid_argument for an empty key or a target below 1.
        CpaEventTracker(IAnalyticsService& analyticsService, std::string eventKey, std::optional<int> targetLimit);
        virtual ~CpaEventTracker() = default;
        virtual void OnLevelCompleted(int) {}
        virtual void OnAdIntImpression(int) {}
        virtual void OnAdRwdImpression(int) {}
        /// The once-flag of a counting goal (persisted).
        bool EventTracked() const;
        const std::string& EventKey() const { return _eventKey; }

    protected:
        /// Reports once ever, when the value reaches the target.
        void TrackWithLimit(int currentValue, const std::string& description);
        /// Reports on every call.
        void TrackWithoutLimit(const std::string& description);

    private:
        IAnalyticsService& _analyticsService;
        std::string _eventKey;
        std::optional<int> _targetLimit;
    };

    /// Builds one tracker per goal; a bad goal is reported and replaced by a no-op tracker. Then offers the
    /// saved counters to every tracker, so per-occurrence goals report at every start (as the goals define).
    CpaEventsService(IAnalyticsService& analyticsService, const std::vector<CpaEvent>& cpaEvents);
    ~CpaEventsService();

    void TrackLevelComplete(int level);
    void TrackAdImpression(AdType adType);
    size_t TrackerCount() const { return _trackers.size(); }

private:
    std::unique_ptr<CpaEventTracker> Create(const CpaEvent& goal);

    IAnalyticsService& _analyticsService;
    std::vector<std::unique_ptr<CpaEventTracker>> _trackers;
};

}  // namespace Services::Analytics
