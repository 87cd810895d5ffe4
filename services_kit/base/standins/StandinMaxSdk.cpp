/*
 * Imitates an ad SDK: requests are journaled at once, and their results reach the listeners later
 * through the delivery thread. Initialize, Load and Show fix the scripted outcome when called and
 * hand Emit a function that reports it, after 300, 500 and 1000 ms. A load that fills puts the ad
 * unit in _ready, and a show takes it out again, so each show needs a load that has already been
 * answered. Banner, MRec and settings calls are only recorded.
 */
#include "services_kit/base/standins/StandinMaxSdk.h"

namespace Services::Standins {

// Without a journal it records into one of its own, so the recording calls need no null check.
// Without a delivery thread, requests are recorded but never answered.
StandinMaxSdk::StandinMaxSdk(std::shared_ptr<StandinJournal> journal, std::shared_ptr<StandinDeliveryThread> delivery)
    : _journal(journal ? std::move(journal) : std::make_shared<StandinJournal>()), _delivery(std::move(delivery)) {}

template <class F>
void StandinMaxSdk::Emit(F&& call, std::chrono::milliseconds delay) {
    if (!_delivery) return;
    _delivery->Post(
            [this, call = std::forward<F>(call)] {
                // The set is copied at delivery time, so a listener added after the request still
                // hears its answer. The lock is released before the calls, which lets a listener
                // use methods that lock _mutex, such as AddListener or IsRewardedAdReady; one
                // added during the round is first called in the next.
                std::set<IMaxSdkListener*> listeners;
                {
                    std::lock_guard guard(_mutex);
                    listeners = _listeners;
                }
                for (auto* l : listeners) call(*l);
            },
            delay);
}

void StandinMaxSdk::AddListener(IMaxSdkListener* listener) {
    std::lock_guard guard(_mutex);
    _listeners.insert(listener);
}
void StandinMaxSdk::RemoveListener(IMaxSdkListener* listener) {
    std::lock_guard guard(_mutex);
    _listeners.erase(listener);
}
void StandinMaxSdk::SetHasUserConsent(bool consent) {
    _journal->Record("SetHasUserConsent", {consent ? "true" : "false"});
}
void StandinMaxSdk::SetUserId(const std::string& userId) { _journal->Record("SetUserId", {userId}); }

void StandinMaxSdk::Initialize(const std::string& sdkKey, bool debug, int fullscreenLimitSeconds) {
    // The trailing {0} marks the SDK key as secret, so a log file shows "<redacted>" in its place.
    _journal->Record("InitializeSdk", {sdkKey, debug ? "true" : "false", std::to_string(fullscreenLimitSeconds)}, {0});
    // Taken now rather than at delivery, so changing the script afterwards does not affect an
    // answer on its way.
    const bool success = _startSucceeds;
    Emit(
            [this, success](IMaxSdkListener& l) {
                {
                    // Set before the listener is told, so IsInitialized already gives the new
                    // result inside OnSdkInitialized. The inner block drops the lock before that
                    // call.
                    std::lock_guard guard(_mutex);
                    _initialized = success;
                }
                l.OnSdkInitialized({success, "US"});
            },
            std::chrono::milliseconds(300));
}

bool StandinMaxSdk::IsInitialized() {
    std::lock_guard guard(_mutex);
    return _initialized;
}

void StandinMaxSdk::SetAdapters(std::function<std::vector<std::string>()> adapters) {
    std::lock_guard guard(_mutex);
    _adapters = std::move(adapters);
}

std::vector<MaxMediatedNetworkInfo> StandinMaxSdk::GetAvailableMediatedNetworks() {
    // The function is copied and called outside the lock, so it may use this object without
    // deadlock.
    std::function<std::vector<std::string>()> adapters;
    {
        std::lock_guard guard(_mutex);
        adapters = _adapters;
    }
    // "AppLovin" is listed even when no adapters are set; names from the function follow in their
    // own order.
    std::vector<MaxMediatedNetworkInfo> networks{{"AppLovin", MaxNetworkInitializationStatus::InitializedSuccess}};
    if (adapters)
        for (auto& name : adapters())
            networks.push_back({std::move(name), MaxNetworkInitializationStatus::InitializedSuccess});
    return networks;
}
std::string StandinMaxSdk::Version() { return "standin-1.0"; }
void StandinMaxSdk::ShowMediationDebugger() { _journal->Record("ShowMediationDebugger", {}); }
void StandinMaxSdk::CreateBanner(const std::string& id, MaxBannerPosition p) {
    _journal->Record("CreateBanner", {id, std::to_string(static_cast<int>(p))});
}
void StandinMaxSdk::StopBannerAutoRefresh(const std::string& id) { _journal->Record("StopBannerAutoRefresh", {id}); }
void StandinMaxSdk::SetBannerBackgroundColor(const std::string& id, const std::string& c) {
    _journal->Record("SetBannerBackgroundColor", {id, c});
}
void StandinMaxSdk::LoadBanner(const std::string& id) { _journal->Record("LoadBanner", {id}); }
void StandinMaxSdk::ShowBanner(const std::string& id) { _journal->Record("ShowBanner", {id}); }
void StandinMaxSdk::HideBanner(const std::string& id) { _journal->Record("HideBanner", {id}); }
void StandinMaxSdk::CreateMRec(const std::string& id) { _journal->Record("CreateMRec", {id}); }
void StandinMaxSdk::ShowMRec(const std::string& id) { _journal->Record("ShowMRec", {id}); }
void StandinMaxSdk::HideMRec(const std::string& id) { _journal->Record("HideMRec", {id}); }

void StandinMaxSdk::Load(MaxAdFormat format, const std::string& adUnitId) {
    // Decided at the request: turning fill off affects later loads, while one already queued still
    // succeeds.
    const bool fill = _fill;
    Emit(
            [this, format, adUnitId, fill](IMaxSdkListener& l) {
                if (fill) {
                    {
                        // The ad becomes ready before OnAdLoaded, so a listener can show it
                        // straight from the callback.
                        std::lock_guard guard(_mutex);
                        _ready.insert(adUnitId);
                    }
                    MaxSdkAdInfo info;
                    info.NetworkName = "AppLovin";
                    info.AdUnitIdentifier = adUnitId;
                    info.Revenue = 0.01;
                    l.OnAdLoaded(format, adUnitId, info);
                } else {
                    // _ready is left alone, so an ad that was loaded earlier under this id can
                    // still be shown.
                    l.OnAdLoadFailed(format, adUnitId, {204, 0, "No Fill"});
                }
            },
            std::chrono::milliseconds(500));
}

void StandinMaxSdk::LoadInterstitial(const std::string& id) {
    _journal->Record("LoadInterstitial", {id});
    Load(MaxAdFormat::Interstitial, id);
}
void StandinMaxSdk::LoadRewardedAd(const std::string& id) {
    _journal->Record("LoadRewardedAd", {id});
    Load(MaxAdFormat::Rewarded, id);
}
bool StandinMaxSdk::IsInterstitialReady(const std::string& id) {
    std::lock_guard guard(_mutex);
    return _ready.count(id) > 0;
}
// Both formats share one _ready set keyed by ad unit id, so the format plays no part in the
// answer.
bool StandinMaxSdk::IsRewardedAdReady(const std::string& id) { return IsInterstitialReady(id); }

void StandinMaxSdk::Show(MaxAdFormat format, const std::string& adUnitId, const std::string& placement) {
    bool wasReady;
    {
        std::lock_guard guard(_mutex);
        // The ad is used up when the show is requested, even if the display is scripted to fail.
        // After one load, two shows give one display and one failure. A load still waiting for its
        // answer does not count.
        wasReady = _ready.erase(adUnitId) > 0;
    }
    const bool displays = _displays && wasReady;
    const bool reward = _rewardEarned;
    // Everything needed is captured by value, so the answer does not depend on what is loaded or
    // scripted in the meantime.
    Emit(
            [format, adUnitId, placement, displays, reward](IMaxSdkListener& l) {
                MaxSdkAdInfo info;
                info.NetworkName = "AppLovin";
                info.AdUnitIdentifier = adUnitId;
                info.Placement = placement;
                // A failed display ends here, with neither a reward nor a hide.
                if (!displays) {
                    l.OnAdDisplayFailed(format, adUnitId, {-23, 0, "Display failed"}, info);
                    return;
                }
                // The reward comes before the hide, so a listener knows whether it was earned by
                // the time the ad closes. Interstitials skip it even when rewards are scripted on.
                if (format == MaxAdFormat::Rewarded && reward) l.OnAdReceivedReward(adUnitId, info);
                l.OnAdHidden(format, adUnitId, info);
            },
            std::chrono::milliseconds(1000));
}

void StandinMaxSdk::ShowInterstitial(const std::string& id, const std::string& placement) {
    // Recorded before the outcome is known, so the journal also holds shows that end in a display
    // failure.
    _journal->Record("ShowInterstitial", {id, placement});
    Show(MaxAdFormat::Interstitial, id, placement);
}
void StandinMaxSdk::ShowRewardedAd(const std::string& id, const std::string& placement) {
    _journal->Record("ShowRewardedAd", {id, placement});
    Show(MaxAdFormat::Rewarded, id, placement);
}
void StandinMaxSdk::SetLocalExtraParameter(const std::string& id, const std::string& key, const std::string& value) {
    _journal->Record("SetLocalExtraParameter", {id, key, value});
}

}  // namespace Services::Standins
