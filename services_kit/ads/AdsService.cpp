/*
 * Gives callers one lasting ads object whose real implementation can be swapped underneath. Calls
 * go to whatever service the container holds at that moment. The no-op service stands in until
 * ReplaceService is called, and OnItemReplaced then hands its remembered wishes to the newcomer.
 */
#include "services_kit/ads/AdsService.h"

#include "services_kit/ads/NoopAdsService.h"

namespace Services::Ads {

// Passes itself as the container's listener, which is how OnItemReplaced gets its calls.
AdsService::AdsService() : _container(std::make_shared<NoopAdsService>(), this) {}

void AdsService::ShowBanner() { _container.GetItem()->ShowBanner(); }
void AdsService::HideBanner() { _container.GetItem()->HideBanner(); }
void AdsService::ShowMrec() { _container.GetItem()->ShowMrec(); }
void AdsService::HideMrec() { _container.GetItem()->HideMrec(); }
void AdsService::ShowInterstitial(const std::string& id, const Analytics::LevelContext& level, AdCallback callback) {
    _container.GetItem()->ShowInterstitial(id, level, std::move(callback));
}
void AdsService::ShowInterstitialForced(const std::string& id, const Analytics::LevelContext& level,
                                        AdCallback callback) {
    _container.GetItem()->ShowInterstitialForced(id, level, std::move(callback));
}
bool AdsService::IsInterstitialReady() { return _container.GetItem()->IsInterstitialReady(); }
bool AdsService::IsInterstitialReadyForShow() { return _container.GetItem()->IsInterstitialReadyForShow(); }
void AdsService::ShowRewardedAd(const std::string& id, AdCallback callback, const Analytics::LevelContext& level) {
    _container.GetItem()->ShowRewardedAd(id, std::move(callback), level);
}
bool AdsService::IsRewardedAdReady() { return _container.GetItem()->IsRewardedAdReady(); }
bool AdsService::IsRewardedAdReadyForShow() { return _container.GetItem()->IsRewardedAdReadyForShow(); }

bool AdsService::IsReady() {
    auto item = _container.GetItem();
    // An inner service that does not implement IDeferredReady counts as not ready.
    auto* deferred = dynamic_cast<IDeferredReady*>(item.get());
    return deferred && deferred->IsReady();
}

void AdsService::ReplaceService(std::shared_ptr<IAdsService> service) { _container.ReplaceItem(std::move(service)); }

void AdsService::Release() { _container.ReplaceItem(std::make_shared<NoopAdsService>()); }

// Goes by the type of the inner service and says nothing about whether an ad is loaded.
bool AdsService::IsInitialized() const { return dynamic_cast<NoopAdsService*>(_container.GetItem().get()) == nullptr; }

void AdsService::OnItemReplaced(const std::shared_ptr<IAdsService>& oldItem,
                                const std::shared_ptr<IAdsService>& newItem) {
    if (!oldItem || !newItem) return;
    auto* noop = dynamic_cast<NoopAdsService*>(oldItem.get());
    // Wishes are replayed only when the no-op service is the one leaving. Swapping one real
    // service for another replays nothing.
    if (!noop) return;
    // A ShowBanner call made before the real chain existed takes effect here, during the swap.
    if (noop->BannerShown) newItem->ShowBanner();
    if (noop->MrecShown) newItem->ShowMrec();
}

}  // namespace Services::Ads
