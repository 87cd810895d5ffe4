#pragma once
#include "services_kit/ads/AdsEnvironment.h"
#include "services_kit/ads/IUserMessagingPlatform.h"
#include "services_kit/base/IMaxSdk.h"
#include "services_kit/base/LifecycleManager.h"
#include "services_kit/base/IServiceInitializer.h"
#include "services_kit/ads/AdsServiceInitializerContext.h"
#include "services_kit/base/INavrokExtension.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <optional>

namespace Services::Ads {

class AdsService;
class IAdsService;
class AdLoadWatchdog;
class ApplovinMaxCallbackListener;
class ApplovinMaxConfig;
class IAdsLoader;
class ApplovinMaxAdsLoader;
class AmazonAdsLoader;
class AdQualityAdsLoader;
class ApplovinMaxAdsService;
class RateLimitedAdsService;

/// Start-up step 7: obtains consent, passes the user's decision to MAX and Firebase, builds the chain, starts
/// MAX and installs the chain in the facade. Every answer of an SDK is handled on the main thread. Each wait
/// has a limit: the consent answer (then the user is taken as not consenting), Firebase readiness for the
/// consent call, and MAX's start (then the facade keeps refusing every show).
class AdsServiceInitializer final : public IDisposable,
                                    public IServiceInitializer<IAdsService>,
                                    public std::enable_shared_from_this<AdsServiceInitializer> {
public:
    static constexpr const char* ZERO_IDFA = "00000000-0000-0000-0000-000000000000";
    /// Real seconds the kit waits for a consent answer before it goes on without consent.
    static constexpr float ConsentTimeoutSeconds = 30.0f;
    /// Real seconds Firebase may take to become ready before the consent call is dropped.
    static constexpr float FirebaseReadyTimeoutSeconds = 30.0f;
    /// Real seconds MAX may take to start before the failure is logged.
    static constexpr float MaxStartTimeoutSeconds = 60.0f;
    static constexpr float CheckInterval = 0.1f;

    AdsServiceInitializer(AdsServiceInitializerContext context, AdsEnvironment environment);
    ~AdsServiceInitializer() override;

    /// Hands out the facade and returns DoInitialize's routine.
    engine::Routine Initialize(std::shared_ptr<IAdsService>& service) override;
    /// The routine the kit runs and waits for: it ends once the consent part is over and the chain is built.
    static engine::Routine DoInitialize(std::shared_ptr<AdsServiceInitializer> self);

    /// Builds the chain and starts MAX; `consent` is what MAX and the chain are told.
    void InitAdsService(bool consent);
    /// Passes the decision to Firebase once it is ready (posted to the main thread).
    void SetConsentStatus(bool status);
    /// Stops the banner refresh and the watchdog, and detaches from the SDKs.
    void Dispose() override;

    bool CmpComplete() const { return _cmpComplete; }
    /// The chain's outer link once built.
    std::shared_ptr<RateLimitedAdsService> RateLimiter() const { return _rateLimited; }
    std::shared_ptr<IAdsLoader> Loader() const;

private:
    void InitAdQuality();
    void InitCmp();
    void OnConsentInfoUpdated(std::optional<ConsentError> error);
    void OnConsentFormClosed(std::optional<ConsentError> error);
    void ShowDefaultConsentDialog(const std::string& reason, bool consent);
    static engine::Routine ShowDefaultConsentDialogRoutine(std::shared_ptr<AdsServiceInitializer> self,
                                                           std::string reason, bool consent);
    static engine::Routine SetConsentStatusRoutine(std::shared_ptr<AdsServiceInitializer> self, bool status);
    static engine::Routine RefreshBannerRoutine(std::weak_ptr<AdsServiceInitializer> self, float refreshRate);
    void InitMaxSdk(bool consent);
    void OnMaxSdkInitialized(const MaxSdkConfiguration& configuration);
    void InitMaxSdkAdUnits();
    /// What the user chose, as far as the platform knows; no answer counts as no consent.
    bool UserDecision() const;
    /// Posts a consent-platform answer to the main thread; one after the time-out only updates the consent.
    ConsentCallback OnMainThread(void (AdsServiceInitializer::*handler)(std::optional<ConsentError>));

    NavrokBaseServices _services;
    std::shared_ptr<AdsService> _adsService;
    AppMarketConfig _appMarketConfig;
    AdsEnvironment _environment;
    std::shared_ptr<AdLoadWatchdog> _adLoadWatchdog;
    bool _cmpComplete = false;
    bool _consentTimedOut = false;
    bool _installed = false;
    bool _disposed = false;
    double _consentShowStart = 0;
    float _adQualityStartTime = 0;
    float _maxInitStartTime = 0;

    std::shared_ptr<ApplovinMaxCallbackListener> _callbackListener;
    std::shared_ptr<ApplovinMaxAdsLoader> _maxLoader;
    std::shared_ptr<AmazonAdsLoader> _amazonLoader;
    std::shared_ptr<AdQualityAdsLoader> _adQualityLoader;
    std::shared_ptr<ApplovinMaxAdsService> _maxService;
    std::shared_ptr<RateLimitedAdsService> _rateLimited;
    std::shared_ptr<struct MaxEventHandlers> _initHandlers;
};

}  // namespace Services::Ads
