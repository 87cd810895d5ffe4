/*
 * Moves ad events from the SDK's thread to the main thread and fans them out. An SDK callback
 * copies its arguments into a closure, Post queues that closure, and Deliver later runs it against
 * the subscribed listeners. The mutex covers the two fields both threads touch, while the listener
 * list stays with the main thread and needs no lock. Attach starts the flow and Dispose ends it.
 */
#include "services_kit/ads/MaxEventRelay.h"

#include "services_kit/base/IThreadingService.h"

#include <algorithm>

namespace Services::Ads {

MaxEventRelay::MaxEventRelay(std::shared_ptr<IMaxSdk> sdk, std::shared_ptr<IThreadingService> threading)
    : _sdk(std::move(sdk)), _threading(std::move(threading)) {}

MaxEventRelay::~MaxEventRelay() { Dispose(); }

// A second call finds _attached set and returns, so the SDK holds a single registration.
void MaxEventRelay::Attach() {
    {
        std::lock_guard guard(_mutex);
        if (_attached || !_sdk) return;
        _attached = true;
    }
    // Called with the mutex released: an SDK that raises an event from inside AddListener would
    // otherwise block in Post on the same non-recursive mutex.
    _sdk->AddListener(this);
}

// Can run twice, as an explicit call followed by the destructor: the second run sees _attached
// false and leaves the SDK alone. Clearing _threading makes Post drop later events, but deliveries
// already queued still run while the relay is alive.
void MaxEventRelay::Dispose() {
    bool wasAttached;
    {
        std::lock_guard guard(_mutex);
        wasAttached = _attached;
        _attached = false;
        _threading = nullptr;
    }
    if (wasAttached && _sdk) _sdk->RemoveListener(this);
}

void MaxEventRelay::AddListener(const std::shared_ptr<IMaxSdkListener>& listener) {
    if (listener) _listeners.push_back(listener);
}

// Compares by address and also purges entries whose listener has died. A listener added twice
// loses both entries at once.
void MaxEventRelay::RemoveListener(const IMaxSdkListener* listener) {
    std::erase_if(_listeners, [listener](const std::weak_ptr<IMaxSdkListener>& entry) {
        auto locked = entry.lock();
        return !locked || locked.get() == listener;
    });
}

template <class F>
void MaxEventRelay::Post(F&& deliver) {
    // A weak reference, so a queued event does not prolong the relay's life; if the relay is gone
    // when the closure runs, the event is dropped.
    std::weak_ptr<MaxEventRelay> self = weak_from_this();
    // Held through the hand-over so that Dispose cannot clear _threading between the check and the
    // call.
    std::lock_guard guard(_mutex);
    if (!_threading) return;
    _threading->ExecuteOnMainThread([self, deliver = std::forward<F>(deliver)]() {
        if (auto relay = self.lock()) relay->Deliver(deliver);
    });
}

void MaxEventRelay::Deliver(const std::function<void(IMaxSdkListener&)>& call) {
    // A handler may add or remove listeners; walk a snapshot and skip those removed meanwhile.
    const auto snapshot = _listeners;
    // A listener added by a handler is missing from the snapshot and first hears the next event.
    for (const auto& entry : snapshot) {
        auto listener = entry.lock();
        if (!listener) continue;
        const bool stillSubscribed = std::any_of(_listeners.begin(), _listeners.end(),
                                                 [&](const auto& current) { return current.lock() == listener; });
        if (stillSubscribed) call(*listener);
    }
}

// The arguments are captured by value here and in the handlers below, because the closure runs
// after the SDK's call may have returned and its references ended.
void MaxEventRelay::OnSdkInitialized(const MaxSdkConfiguration& configuration) {
    Post([configuration](IMaxSdkListener& l) { l.OnSdkInitialized(configuration); });
}
void MaxEventRelay::OnAdLoaded(MaxAdFormat format, const std::string& adUnitId, const MaxSdkAdInfo& info) {
    Post([=](IMaxSdkListener& l) { l.OnAdLoaded(format, adUnitId, info); });
}
void MaxEventRelay::OnAdLoadFailed(MaxAdFormat format, const std::string& adUnitId, const MaxSdkErrorInfo& error) {
    Post([=](IMaxSdkListener& l) { l.OnAdLoadFailed(format, adUnitId, error); });
}
void MaxEventRelay::OnAdRevenuePaid(MaxAdFormat format, const std::string& adUnitId, const MaxSdkAdInfo& info) {
    Post([=](IMaxSdkListener& l) { l.OnAdRevenuePaid(format, adUnitId, info); });
}
void MaxEventRelay::OnAdReviewCreativeIdGenerated(MaxAdFormat format, const std::string& adUnitId,
                                                  const std::string& creativeId, const MaxSdkAdInfo& info) {
    Post([=](IMaxSdkListener& l) { l.OnAdReviewCreativeIdGenerated(format, adUnitId, creativeId, info); });
}
void MaxEventRelay::OnAdDisplayFailed(MaxAdFormat format, const std::string& adUnitId, const MaxSdkErrorInfo& error,
                                      const MaxSdkAdInfo& info) {
    Post([=](IMaxSdkListener& l) { l.OnAdDisplayFailed(format, adUnitId, error, info); });
}
void MaxEventRelay::OnAdHidden(MaxAdFormat format, const std::string& adUnitId, const MaxSdkAdInfo& info) {
    Post([=](IMaxSdkListener& l) { l.OnAdHidden(format, adUnitId, info); });
}
void MaxEventRelay::OnAdReceivedReward(const std::string& adUnitId, const MaxSdkAdInfo& info) {
    Post([=](IMaxSdkListener& l) { l.OnAdReceivedReward(adUnitId, info); });
}

}  // namespace Services::Ads
