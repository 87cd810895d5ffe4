#pragma once
#include "services_kit/base/IMaxSdk.h"
#include "services_kit/base/LifecycleManager.h"

#include <functional>
#include <memory>
#include <string>
#include <mutex>
#include <vector>

namespace Services {
class IThreadingService;
}

namespace Services::Ads {

/// Carries the mediation SDK's events from its delivery thread to the engine's main thread, where every
/// advertisement class handles them: the chain's state is then only ever touched on one thread. Listeners
/// subscribe and unsubscribe on the main thread; a listener removed while an event is delivered is not
/// called any more, and one that is called is kept alive for the call.
class MaxEventRelay final : public IMaxSdkListener,
                            public IDisposable,
                            public std::enable_shared_from_this<MaxEventRelay> {
public:
    /// Posts through `threading`, which must outlive Dispose.
    MaxEventRelay(std::shared_ptr<IMaxSdk> sdk, std::shared_ptr<IThreadingService> threading);
    ~MaxEventRelay() override;

    /// Subscribes to the SDK (call once, after construction into a shared_ptr).
    void Attach();
    /// Main thread: adds a listener (held weakly).
    void AddListener(const std::shared_ptr<IMaxSdkListener>& listener);
    /// Main thread: removes a listener.
    void RemoveListener(const IMaxSdkListener* listener);
    /// Unsubscribes from the SDK; later SDK events are dropped.
    void Dispose() override;
    /// The SDK.
    const std::shared_ptr<IMaxSdk>& Sdk() const { return _sdk; }

    // SDK thread side.
    void OnSdkInitialized(const MaxSdkConfiguration& configuration) override;
    void OnAdLoaded(MaxAdFormat format, const std::string& adUnitId, const MaxSdkAdInfo& info) override;
    void OnAdLoadFailed(MaxAdFormat format, const std::string& adUnitId, const MaxSdkErrorInfo& error) override;
    void OnAdRevenuePaid(MaxAdFormat format, const std::string& adUnitId, const MaxSdkAdInfo& info) override;
    void OnAdReviewCreativeIdGenerated(MaxAdFormat format, const std::string& adUnitId, const std::string& creativeId,
                                       const MaxSdkAdInfo& info) override;
    void OnAdDisplayFailed(MaxAdFormat format, const std::string& adUnitId, const MaxSdkErrorInfo& error,
                           const MaxSdkAdInfo& info) override;
    void OnAdHidden(MaxAdFormat format, const std::string& adUnitId, const MaxSdkAdInfo& info) override;
    void OnAdReceivedReward(const std::string& adUnitId, const MaxSdkAdInfo& info) override;

private:
    template <class F>
    void Post(F&& deliver);
    void Deliver(const std::function<void(IMaxSdkListener&)>& call);

    std::shared_ptr<IMaxSdk> _sdk;
    std::mutex _mutex;  // guards _threading and _attached against the SDK thread
    std::shared_ptr<IThreadingService> _threading;
    bool _attached = false;
    std::vector<std::weak_ptr<IMaxSdkListener>> _listeners;  // main thread only
};

/// A listener made of callbacks; an unset callback ignores its event.
struct MaxEventHandlers final : IMaxSdkListener {
    std::function<void(const MaxSdkConfiguration&)> Initialized;
    std::function<void(MaxAdFormat, const std::string&, const MaxSdkAdInfo&)> Loaded;
    std::function<void(MaxAdFormat, const std::string&, const MaxSdkErrorInfo&)> LoadFailed;
    std::function<void(MaxAdFormat, const std::string&, const MaxSdkAdInfo&)> RevenuePaid;
    std::function<void(MaxAdFormat, const std::string&, const std::string&, const MaxSdkAdInfo&)> CreativeId;
    std::function<void(MaxAdFormat, const std::string&, const MaxSdkErrorInfo&, const MaxSdkAdInfo&)> DisplayFailed;
    std::function<void(MaxAdFormat, const std::string&, const MaxSdkAdInfo&)> Hidden;
    std::function<void(const std::string&, const MaxSdkAdInfo&)> Reward;

    void OnSdkInitialized(const MaxSdkConfiguration& c) override {
        if (Initialized) Initialized(c);
    }
    void OnAdLoaded(MaxAdFormat f, const std::string& id, const MaxSdkAdInfo& i) override {
        if (Loaded) Loaded(f, id, i);
    }
    void OnAdLoadFailed(MaxAdFormat f, const std::string& id, const MaxSdkErrorInfo& e) override {
        if (LoadFailed) LoadFailed(f, id, e);
    }
    void OnAdRevenuePaid(MaxAdFormat f, const std::string& id, const MaxSdkAdInfo& i) override {
        if (RevenuePaid) RevenuePaid(f, id, i);
    }
    void OnAdReviewCreativeIdGenerated(MaxAdFormat f, const std::string& id, const std::string& c,
                                       const MaxSdkAdInfo& i) override {
        if (CreativeId) CreativeId(f, id, c, i);
    }
    void OnAdDisplayFailed(MaxAdFormat f, const std::string& id, const MaxSdkErrorInfo& e,
                           const MaxSdkAdInfo& i) override {
        if (DisplayFailed) DisplayFailed(f, id, e, i);
    }
    void OnAdHidden(MaxAdFormat f, const std::string& id, const MaxSdkAdInfo& i) override {
        if (Hidden) Hidden(f, id, i);
    }
    void OnAdReceivedReward(const std::string& id, const MaxSdkAdInfo& i) override {
        if (Reward) Reward(id, i);
    }
};

}  // namespace Services::Ads
