#pragma once
#include "services_kit/analytics/AdType.h"
#include "services_kit/analytics/LevelContext.h"
#include "services_kit/base/IMaxSdk.h"
#include "services_kit/base/KitClock.h"

#include <climits>
#include <map>
#include <optional>
#include <string>

// The contexts the pipeline keeps for the process and hands to every handler (main thread only).
namespace Services::Analytics::Models {

/// Set once at construction.
struct GameContext {
    std::string CurrentConfigVersion;
    std::string InitialConfigVersion;
    std::string BuildId;
};

/// The session: serial number and handled-event count.
struct SessionContext {
    int SessionId = 0;
    int SessionEventId = 0;
    /// The engine's real-time clock, read on each access.
    static float EngineTime() { return KitClock::RealtimeSinceStartup(); }
    /// Counts one handled event, saturating at the largest int.
    void CountEvent() {
        if (SessionEventId < INT_MAX) ++SessionEventId;
    }
};

/// Per-ad-type state.
class AdsContext {
public:
    void SetRequestStartTime(AdType t, double v) { _requestStartTime[t] = v; }
    double GetRequestStartTime(AdType t) const { return Get(_requestStartTime, t, 0.0); }
    void SetAdWatchStartTime(AdType t, double v) { _adWatchStartTime[t] = v; }
    double GetAdWatchStartTime(AdType t) const { return Get(_adWatchStartTime, t, 0.0); }
    void ClearAdWatchStartTime(AdType t) { _adWatchStartTime.erase(t); }
    void SetLoadedAd(AdType t, const MaxSdkAdInfo& info) { _loadedAds[t] = info; }
    /// The unit id is ignored.
    std::optional<MaxSdkAdInfo> GetLoadedAd(AdType t, const std::string& /*unitId*/ = "") const {
        auto it = _loadedAds.find(t);
        return it == _loadedAds.end() ? std::nullopt : std::optional<MaxSdkAdInfo>(it->second);
    }
    void ClearLoadedAd(AdType t) { _loadedAds.erase(t); }
    /// 1 before any request and after the first.
    int GetRequestCount(AdType t) const { return Get(_requestCount, t, 1); }
    void IncrementAdRequestCount(AdType t) {
        auto it = _requestCount.find(t);
        if (it == _requestCount.end())
            _requestCount[t] = 1;
        else
            ++it->second;
    }
    /// The type's request count while no ad was watched.
    int GetLastWatchedAdRequestId(AdType t) const {
        auto it = _lastWatchedAdRequestId.find(t);
        return it == _lastWatchedAdRequestId.end() ? GetRequestCount(t) : it->second;
    }
    void SetLastWatchedAdRequestId(AdType t, int v) { _lastWatchedAdRequestId[t] = v; }
    std::string GetAdReviewCreativeId(AdType t) const { return Get(_adReviewCreativeId, t, std::string()); }
    void SetCreativeReviewId(AdType t, const std::string& v) { _adReviewCreativeId[t] = v; }
    void ClearCreativeReviewId(AdType t) { _adReviewCreativeId.erase(t); }
    /// An absent descriptor clears the entry.
    void SetLevelContext(AdType t, const std::optional<LevelContext>& v) {
        if (v)
            _levelContexts[t] = *v;
        else
            _levelContexts.erase(t);
    }
    /// A fresh empty descriptor when none is stored.
    LevelContext GetLevelContext(AdType t) const { return Get(_levelContexts, t, LevelContext::Empty()); }
    void ClearLevelContext(AdType t) { _levelContexts.erase(t); }

private:
    template <class V>
    static V Get(const std::map<AdType, V>& map, AdType t, V fallback) {
        auto it = map.find(t);
        return it == map.end() ? fallback : it->second;
    }
    std::map<AdType, double> _requestStartTime, _adWatchStartTime;
    std::map<AdType, MaxSdkAdInfo> _loadedAds;
    std::map<AdType, int> _requestCount, _lastWatchedAdRequestId;
    std::map<AdType, std::string> _adReviewCreativeId;
    std::map<AdType, LevelContext> _levelContexts;
};

/// Level start times by LevelContext::ToKey (seconds of the real-time clock).
struct ProgressionContext {
    std::map<std::string, double> LevelsStartTime;
};

/// What every handler receives.
struct AnalyticsContext {
    Models::GameContext GameContext;
    Models::SessionContext SessionContext;
    Models::AdsContext AdsContext;
    Models::ProgressionContext ProgressionContext;
};

}  // namespace Services::Analytics::Models
