/*
 * Carries one ad show from subscription to a single result. Run adds the listener, arms the timer
 * and shows, after which SDK events and the time-out compete to call Finish, where _complete lets
 * only the first one through.
 */
#include "services_kit/ads/AdsProxy.h"

#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/base/IThreadingService.h"

namespace Services::Ads {

AdsProxy::AdsProxy(std::shared_ptr<IAdsLoader> adsLoader, ApplovinMaxConfig maxConfig, NavrokBaseServices services,
                   AdsEnvironment environment)
    : AdsLoader(std::move(adsLoader)),
      MaxConfig(std::move(maxConfig)),
      Services(std::move(services)),
      Environment(std::move(environment)) {}

AdsProxy::~AdsProxy() {
    if (_handlers && Environment.Relay) Environment.Relay->RemoveListener(_handlers.get());
}

void AdsProxy::Run() {
    _handlers = std::make_shared<MaxEventHandlers>();
    SubscribeToAdEvents(*_handlers);
    // Listening starts before the ad is shown, so an event raised during the show call is not
    // missed.
    if (Environment.Relay) Environment.Relay->AddListener(_handlers);
    AdsLoader->Context().IsWatchingAd = true;
    if (Environment.Threading) {
        // Held weakly, so the pending timer does not keep a finished proxy alive for 120 s.
        std::weak_ptr<AdsProxy> self = shared_from_this();
        Environment.Threading->ExecuteOnMainThread(
                [self] {
                    if (auto proxy = self.lock(); proxy && !proxy->_complete) proxy->OnShowTimedOut();
                },
                ShowTimeoutSeconds);
    }
    ShowAdInternal();
}

void AdsProxy::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_handlers && Environment.Relay) Environment.Relay->RemoveListener(_handlers.get());
    _handlers.reset();
    AdsLoader->Context().IsWatchingAd = false;
}

void AdsProxy::Finish(const std::function<void()>& finish) {
    if (_complete) return;
    // Set before finish runs, so a nested call returns at once.
    _complete = true;
    finish();
    _adComplete.Invoke();
}

}  // namespace Services::Ads
