#pragma once
#include "services_kit/base/IMaxSdk.h"
#include "services_kit/base/standins/StandinJournal.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace Services::Standins {

/// Stand-in of AppLovin MAX: records every call and answers like the SDK, on its delivery thread:
/// start, loads (filled or failed as scripted), and shows ending in one hidden or display-failed event.
class StandinMaxSdk final : public IMaxSdk {
public:
    StandinMaxSdk(std::shared_ptr<StandinJournal> journal, std::shared_ptr<StandinDeliveryThread> delivery);

    void AddListener(IMaxSdkListener* listener) override;
    void RemoveListener(IMaxSdkListener* listener) override;
    void SetHasUserConsent(bool consent) override;
    void SetUserId(const std::string& userId) override;
    void Initialize(const std::string& sdkKey, bool debug, int fullscreenLimitSeconds) override;
    bool IsInitialized() override;
    std::vector<MaxMediatedNetworkInfo> GetAvailableMediatedNetworks() override;
    std::string Version() override;
    void ShowMediationDebugger() override;
    void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) override;
    void StopBannerAutoRefresh(const std::string& adUnitId) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color) override;
    void LoadBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void CreateMRec(const std::string& adUnitId) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
    void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;

    /// Whether the SDK start succeeds.
    void ScriptStart(bool success) { _startSucceeds = success; }
    /// Whether loads fill (true) or fail with "No Fill" (false).
    void ScriptFill(bool fill) { _fill = fill; }
    /// Whether shows display (true) or fail to display (false), and whether rewarded shows earn the reward.
    void ScriptShow(bool displays, bool rewardEarned) {
        _displays = displays;
        _rewardEarned = rewardEarned;
    }
    /// The networks mediated besides AppLovin's own, as the build's adapters name them; asked at each
    /// GetAvailableMediatedNetworks. None by default, as in a build without adapters.
    void SetAdapters(std::function<std::vector<std::string>()> adapters);
    /// The journal.
    StandinJournal& Journal() { return *_journal; }

private:
    template <class F>
    void Emit(F&& call, std::chrono::milliseconds delay);
    void Load(MaxAdFormat format, const std::string& adUnitId);
    void Show(MaxAdFormat format, const std::string& adUnitId, const std::string& placement);

    std::shared_ptr<StandinJournal> _journal;
    std::mutex _mutex;
    std::set<IMaxSdkListener*> _listeners;
    std::set<std::string> _ready;
    bool _initialized = false;
    bool _startSucceeds = true, _fill = true, _displays = true, _rewardEarned = true;
    std::function<std::vector<std::string>()> _adapters;
    // Last, so it is released first: a delivery thread owned only by this stand-in stops before the state above goes.
    std::shared_ptr<StandinDeliveryThread> _delivery;
};

}  // namespace Services::Standins
