/*
 * Puts an Amazon bid in front of the MAX calls. The Initialize methods store one request per
 * format, the create and load methods pass it to SendOnce, and OnBid writes the answer into MAX's
 * extra parameters and then makes the MAX call that was held back. Initialize has to run before
 * create or load, since without a stored request the call goes straight to MAX. A sent flag per
 * format is never lowered, so a bid that went out is not repeated by later loads or retries. A
 * failed bid still ends in a MAX load, only with an error attached.
 */
#include "services_kit/ads/AmazonAdsLoader.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/ApplovinMaxAdsLoader.h"
#include "services_kit/base/IThreadingService.h"
#include "services_kit/base/ILoggerService.h"

namespace Services::Ads {

namespace {
const char* Origin() { return AdsServiceConfig::LoggerOrigin; }
}  // namespace

// Needs a non-null MAX loader, which is used without a check. InitializeAmazon runs in the body
// because it reads _config and _environment, which the initializer list must fill first.
AmazonAdsLoader::AmazonAdsLoader(std::shared_ptr<ApplovinMaxAdsLoader> maxLoader, NavrokBaseServices services,
                                 ApplovinMaxConfig config, AdsEnvironment environment)
    : _applovinMaxAdsLoader(std::move(maxLoader)),
      _services(std::move(services)),
      _config(std::move(config)),
      _environment(std::move(environment)) {
    InitializeAmazon();
}

// A bid answer can still be queued when the loader goes away. It tests this flag before it touches
// the loader, which works as long as destruction happens on the main thread, where the answers
// run.
AmazonAdsLoader::~AmazonAdsLoader() { *_alive = false; }

// Every Initialize method tests this before it stores a request, so a stored request implies that
// Amazon is not null. SendOnce relies on that.
bool AmazonAdsLoader::IsAmazonEnabled() const { return _environment.Amazon && !_config.AmazonAppId().empty(); }

void AmazonAdsLoader::InitializeAmazon() {
    if (!IsAmazonEnabled()) return;
    // A throw is logged and stops here, so the loader is still built and MAX keeps working. The
    // setup steps after the one that threw are skipped.
    try {
        _environment.Amazon->Initialize(_config.AmazonAppId());
        // IsDebugDevice may be unset, so it is tested before it is called.
        if (_environment.IsDebugDevice && _environment.IsDebugDevice()) {
            _environment.Amazon->EnableLogging(true);
            _environment.Amazon->EnableTesting(true);
        }
        _environment.Amazon->SetMraidSupportedVersions({"1.0", "2.0", "3.0"});
        _environment.Amazon->SetMraidPolicyCustom();
    } catch (...) {
        _services.Logger->LogError(Origin(), "Amazon initialization failure", std::current_exception());
    }
}

// An empty slot takes the same path as any other failure: logged with the caller's text and turned
// into nullopt, which SendOnce reads as no bid. Callers return on an empty slot beforehand, so a
// format that is simply not configured leaves no error line.
std::optional<ApsAdRequest> AmazonAdsLoader::MakeRequest(ApsAdKind kind, int width, int height, const std::string& slot,
                                                         const char* failure) {
    try {
        if (slot.empty()) throw std::invalid_argument("the slot id is empty");
        return ApsAdRequest{kind, width, height, slot};
    } catch (...) {
        _services.Logger->LogError(Origin(), failure, std::current_exception());
        return std::nullopt;
    }
}

AdsLoaderContext& AmazonAdsLoader::Context() { return _applovinMaxAdsLoader->Context(); }

void AmazonAdsLoader::InitializeBanner() {
    std::string slot = _config.ADUnitAmazonBannerMobile();
    int width = AmazonPhoneBannerWidth, height = AmazonPhoneBannerHeight;
    // Slot and size change together. A tablet with its own slot asks for 728x90; a tablet without
    // one keeps the mobile slot and 320x50.
    if (_environment.Max && _environment.Max->IsTablet() && !_config.ADUnitAmazonBannerTablet().empty()) {
        slot = _config.ADUnitAmazonBannerTablet();
        width = AmazonTabletBannerWidth;
        height = AmazonTabletBannerHeight;
    }
    // Tested after the tablet choice, so a setup with only a tablet slot still bids on tablets.
    if (!IsAmazonEnabled() || slot.empty()) return;
    _bannerAdRequest = MakeRequest(ApsAdKind::Banner, width, height, slot, "Unable to create Banner ad request");
}

// Does not call the MAX loader, whose own InitializeMrec is empty; the same holds for banners.
void AmazonAdsLoader::InitializeMrec() {
    const auto slot = _config.ADUnitAmazonMrec();
    if (!IsAmazonEnabled() || slot.empty()) return;
    _mrecAdRequest = MakeRequest(ApsAdKind::Mrec, 300, 250, slot, "Unable to create MREC ad request");
}

void AmazonAdsLoader::InitializeInterstitial() {
    const auto slot = _config.ADUnitAmazonInterstitial();
    // No early return here, unlike banners: the MAX initialization below has to run even without
    // Amazon, because it registers the listeners that end a load and start retries.
    if (IsAmazonEnabled() && !slot.empty()) {
        // Kept in a field because LoadInterstitial later picks the Format from it, which decides
        // the log text in OnBid. Both kinds feed the same MAX ad unit.
        _interIsVideo = _config.AmazonVideoInterstitialEnabled();
        _interAdRequest = _interIsVideo ? MakeRequest(ApsAdKind::Video, AmazonVideoWidth, AmazonVideoHeight, slot,
                                                      "Unable to create Interstitial ad request")
                                        : MakeRequest(ApsAdKind::Interstitial, 0, 0, slot,
                                                      "Unable to create Interstitial ad request");
    }
    _applovinMaxAdsLoader->InitializeInterstitial();
}

void AmazonAdsLoader::InitializeRewarded() {
    const auto slot = _config.ADUnitAmazonRewarded();
    if (IsAmazonEnabled() && !slot.empty())
        _rewardAdRequest = MakeRequest(ApsAdKind::Video, AmazonVideoWidth, AmazonVideoHeight, slot,
                                       "Unable to create Rewarded ad request");
    _applovinMaxAdsLoader->InitializeRewarded();
}

// Takes the request and flag of one format by reference, so the same code serves all of them. True
// means OnBid will make the MAX call later, so the caller must not make it too.
bool AmazonAdsLoader::SendOnce(std::optional<ApsAdRequest>& request, bool& sent, Format format) {
    if (!request || sent) return false;
    try {
        // A weak_ptr lets the answer find out that the loader is gone without keeping anything
        // alive. Threading is copied beside it, so the SDK's thread reads no member of this
        // object.
        std::weak_ptr<bool> alive = _alive;
        auto threading = _environment.Threading;
        _environment.Amazon->LoadAd(*request, [this, alive, threading, format](const ApsBidResult& result) {
            // The answer comes on the SDK's thread; the chain's state lives on the main thread.
            if (!threading) return;
            // The result is captured by value, because the reference may end when the SDK's
            // callback returns, before this task runs.
            threading->ExecuteOnMainThread([this, alive, format, result] {
                if (auto flag = alive.lock(); flag && *flag) OnBid(format, result);
            });
        });
        // Reached only when LoadAd did not throw, so after a failed send the next create or load
        // tries the bid again.
        sent = true;
        return true;
    } catch (...) {
        return false;  // dropped on purpose: the request stays unsent and MAX loads without a bid
    }
}

// The first call sends the bid and returns; OnBid then calls CreateBanner on the MAX loader. A
// second call finds the sent flag up and goes to MAX at once.
void AmazonAdsLoader::CreateBanner() {
    if (!SendOnce(_bannerAdRequest, _bannerAdRequestInitialized, Format::Banner)) _applovinMaxAdsLoader->CreateBanner();
}

void AmazonAdsLoader::CreateMrec() {
    if (!SendOnce(_mrecAdRequest, _mrecAdRequestInitialized, Format::Mrec)) _applovinMaxAdsLoader->CreateMrec();
}

void AmazonAdsLoader::LoadInterstitial() {
    if (_interAdRequest && !_interAdRequestInitialized) {
        // Raised before sending, so that it cannot overwrite the reset made in OnBid. From here
        // until the answer, IsLoadingInterstitial reports true although MAX has not been asked
        // yet.
        _isLoadingInterstitial = true;
        if (SendOnce(_interAdRequest, _interAdRequestInitialized,
                     _interIsVideo ? Format::VideoInterstitial : Format::StaticInterstitial))
            return;
        // No bid went out, so no answer will lower the flag. The MAX loader raises its own flag in
        // the call below.
        _isLoadingInterstitial = false;
    }
    _applovinMaxAdsLoader->LoadInterstitial();
}

void AmazonAdsLoader::LoadRewarded() {
    if (_rewardAdRequest && !_rewardAdRequestInitialized) {
        // Follows the same order as LoadInterstitial: raise, send, and lower again only when
        // nothing was sent.
        _isLoadingRewarded = true;
        if (SendOnce(_rewardAdRequest, _rewardAdRequestInitialized, Format::Rewarded)) return;
        _isLoadingRewarded = false;
    }
    _applovinMaxAdsLoader->LoadRewarded();
}

// Ends the bid phase of a format. The parameter has to be set before the MAX call, or that load
// would go out without it. A success stores the response under amazon_ad_response, a failure the
// error text under amazon_ad_error; code 7 with text "no fill" is logged as [7:no fill].
void AmazonAdsLoader::OnBid(Format format, const ApsBidResult& result) {
    const std::string key = result.Success ? AmazonAdResponseKey : AmazonAdErrorKey;
    const std::string value = result.Success ? result.Response : result.ErrorMessage;
    const std::string failure = "[" + std::to_string(result.ErrorCode) + ":" + result.ErrorMessage + "]";
    auto& max = *_applovinMaxAdsLoader;
    switch (format) {
        case Format::Banner:
            if (result.Success)
                _services.Logger->Log(Origin(), "APS Banner success [" + result.PricePoint + "]");
            else
                _services.Logger->LogWarning(Origin(), "APS Banner failed " + failure);
            max.SetBannerLocalExtraParameter(_config.ADUnitBanner(), key, value);
            max.CreateBanner();
            break;
        case Format::Mrec:
            max.SetMRecLocalExtraParameter(_config.ADUnitMrec(), key, value);
            max.CreateMrec();
            break;
        case Format::StaticInterstitial:
        case Format::VideoInterstitial: {
            // The MAX loader raises its own loading flag a few lines below in the same main-thread
            // task, so other main-thread code sees no gap between bid and load.
            _isLoadingInterstitial = false;
            const char* kind =
                    format == Format::VideoInterstitial ? "APS Video Interstitial " : "APS Static Interstitial ";
            if (result.Success)
                _services.Logger->Log(Origin(), std::string(kind) + "success [" + result.PricePoint + "]");
            else
                _services.Logger->LogWarning(Origin(), std::string(kind) + "failed " + failure);
            max.SetInterstitialLocalExtraParameter(_config.ADUnitInterstitial(), key, value);
            max.LoadInterstitial();
            break;
        }
        case Format::Rewarded:
            _isLoadingRewarded = false;
            if (result.Success)
                _services.Logger->Log(Origin(), "APS Rewarded success [" + result.PricePoint + "]");
            else
                _services.Logger->LogWarning(Origin(), "APS Rewarded failed " + failure);
            max.SetRewardedAdLocalExtraParameter(_config.ADUnitRewarded(), key, value);
            max.LoadRewarded();
            break;
    }
}

// A load has two phases, the bid tracked here and the MAX load tracked by the inner loader; either
// one counts as loading.
bool AmazonAdsLoader::IsLoadingInterstitial() {
    return _isLoadingInterstitial || _applovinMaxAdsLoader->IsLoadingInterstitial();
}
// Retries are scheduled only by the MAX loader, so waiting has no Amazon part.
bool AmazonAdsLoader::IsWaitingToStartLoadInterstitial() {
    return _applovinMaxAdsLoader->IsWaitingToStartLoadInterstitial();
}
bool AmazonAdsLoader::IsLoadingRewarded() { return _isLoadingRewarded || _applovinMaxAdsLoader->IsLoadingRewarded(); }
bool AmazonAdsLoader::IsWaitingToStartLoadRewarded() { return _applovinMaxAdsLoader->IsWaitingToStartLoadRewarded(); }
void AmazonAdsLoader::InvokeInterstitialReload() { _applovinMaxAdsLoader->InvokeInterstitialReload(); }
void AmazonAdsLoader::InvokeRewardedReload() { _applovinMaxAdsLoader->InvokeRewardedReload(); }
void AmazonAdsLoader::LoadBanner() { _applovinMaxAdsLoader->LoadBanner(); }
// Hands out the inner loader's own event, so a subscriber to this loader hears the retries
// scheduled there.
engine::Event<>& AmazonAdsLoader::OnInterstitialReloadRequired() {
    return _applovinMaxAdsLoader->OnInterstitialReloadRequired();
}
engine::Event<>& AmazonAdsLoader::OnRewardedReloadRequired() {
    return _applovinMaxAdsLoader->OnRewardedReloadRequired();
}

}  // namespace Services::Ads
