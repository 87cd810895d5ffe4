/*
 * Starts the ad stack in stages: ad-quality SDK, user consent, MAX, ad units, and last the swap of
 * the finished chain into the ads facade. DoInitialize waits for _cmpComplete, which
 * InitAdsService sets whatever path led there. Consent outcomes go two ways, to InitAdsService for
 * MAX and to SetConsentStatus for Firebase. SDK callbacks hold the initializer weakly, and the
 * flags _disposed, _consentTimedOut and _installed decide what a late one may still do.
 */
#include "services_kit/ads/AdsServiceInitializer.h"

#include "services_kit/ads/AdLoadWatchdog.h"
#include "services_kit/ads/AdQualityAdsLoader.h"
#include "services_kit/ads/AdsPlatform.h"
#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/AmazonAdsLoader.h"
#include "services_kit/ads/ApplovinMaxAdsLoader.h"
#include "services_kit/ads/ApplovinMaxAdsService.h"
#include "services_kit/ads/ApplovinMaxCallbackListener.h"
#include "services_kit/ads/ApplovinMaxConfig.h"
#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/ads/RateLimitedAdsService.h"
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/SystemLoadTracking.h"
#include "services_kit/base/IThreadingService.h"
#include "services_kit/base/KitClock.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/base/TimeUtils.h"
#include "services_kit/base/ILoggerService.h"
#include "services_kit/base/IDataService.h"
#include "services_kit/remote_config/Skelvar.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/routine/Wait.h"

#include <cstdio>
#include <stdexcept>

namespace Services::Ads {

using namespace Analytics::Events;

namespace {
const char* Origin() { return AdsServiceConfig::LoggerOrigin; }
// The pattern must take exactly one double. Text beyond 95 characters is cut off.
std::string Format(const char* pattern, double value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}
}  // namespace

AdsServiceInitializer::AdsServiceInitializer(AdsServiceInitializerContext context, AdsEnvironment environment)
    : _services(std::move(context.services)),
      _adsService(std::move(context.adsService)),
      _appMarketConfig(std::move(context.appMarketConfig)),
      _environment(std::move(environment)) {}

AdsServiceInitializer::~AdsServiceInitializer() = default;

// Null until InitAdsService has built the chain.
std::shared_ptr<IAdsLoader> AdsServiceInitializer::Loader() const { return _adQualityLoader; }

void AdsServiceInitializer::Dispose() {
    // Set first, because queued callbacks and the banner routine test it before they act.
    _disposed = true;
    if (_adLoadWatchdog) _adLoadWatchdog->Dispose();
    if (_environment.Relay) {
        // The start-up listener is removed while the relay is still in use, before the relay
        // itself is disposed.
        if (_initHandlers) _environment.Relay->RemoveListener(_initHandlers.get());
        _environment.Relay->Dispose();
    }
}

bool AdsServiceInitializer::UserDecision() const {
    if (!_environment.Consent) return false;
    // No stored answer counts as a refusal.
    return _environment.Consent->UserConsent().value_or(false);
}

// The shared_ptr parameter lives in the coroutine frame and keeps the initializer alive until
// consent is settled or timed out.
engine::Routine AdsServiceInitializer::DoInitialize(std::shared_ptr<AdsServiceInitializer> self) {
    if (self->_environment.Consent) self->_environment.Consent->SetMainThreadDelivery(true);
    // Catches its own failures, so a missing ad-quality SDK does not stop the consent step.
    self->InitAdQuality();
    self->InitCmp();
    const float start = KitClock::RealtimeSinceStartup();
    // The flag is tested before the first wait, so a consent path that finishes inside InitCmp
    // costs no delay. The clock keeps running while a form is on screen, so the user's reading
    // time counts too.
    while (!self->_cmpComplete) {
        if (KitClock::RealtimeSinceStartup() - start >= ConsentTimeoutSeconds) {
            self->_services.Logger->LogWarning(Origin(), "CMP gave no answer in 30 s, going on without consent");
            // Set before the chain is built, so that an answer arriving later takes the short path
            // in OnMainThread.
            self->_consentTimedOut = true;
            self->InitAdsService(false);
            self->SetConsentStatus(false);
            break;
        }
        co_await engine::Wait::RealSeconds(CheckInterval);
    }
}

// Wraps a member handler as a callback that the consent platform can keep for as long as it likes.
// The handler runs on the main thread, and only if the initializer still exists and is not
// disposed.
ConsentCallback AdsServiceInitializer::OnMainThread(
        void (AdsServiceInitializer::*handler)(std::optional<ConsentError>)) {
    std::weak_ptr<AdsServiceInitializer> weak = shared_from_this();
    auto threading = _environment.Threading;
    return [weak, threading, handler](std::optional<ConsentError> error) {
        // Without a dispatcher the answer is dropped, and DoInitialize goes on when its time-out
        // passes.
        if (!threading) return;
        threading->ExecuteOnMainThread([weak, handler, error] {
            auto self = weak.lock();
            if (!self || self->_disposed) return;
            // The handler is bypassed here, because a second InitAdsService call would only log a
            // warning and lose the decision. An error counts as refused.
            if (self->_consentTimedOut) {
                // The chain went on without consent; a late answer still reaches MAX and Firebase.
                const bool decision = !error && self->UserDecision();
                self->_services.Logger->Log(Origin(), std::string("CMP answered after the time-out, consent ") +
                                                              (decision ? "granted" : "refused"));
                if (self->_environment.Max) self->_environment.Max->SetHasUserConsent(decision);
                self->SetConsentStatus(decision);
                return;
            }
            ((*self).*handler)(error);
        });
    };
}

// Chooses between asking the user and going on with what is already known. The tests run in order:
// CMP switched off, no usable IDFA, no consent platform, and only then the real request.
void AdsServiceInitializer::InitCmp() {
    const auto cmp = _services.Data->CmpConfig();
    auto* consent = _environment.Consent.get();
    // This is the status before any update request, and Unknown when there is no platform.
    const auto status = consent ? consent->GetConsentStatus() : ConsentStatus::Unknown;
    if (!cmp.enabled) {
        _services.Logger->Log(Origin(), "CMP disabled");
        _services.Analytics->TrackEvent(std::make_shared<ConsentStatusEvent>(status));
        // With the CMP off, the answer the platform already stores is used, or false if it has
        // none.
        const bool decision = UserDecision();
        ShowDefaultConsentDialog("configuration", decision);
        SetConsentStatus(decision);
        return;
    }
    _services.Logger->Log(Origin(), "CMP enabled");
    const auto idfa = RemoteConfig::Skelvar::deviceIDFA();
    // Both an empty string and ZERO_IDFA count as having no identifier. With enabledForEmptyIdfa
    // set, the request goes out all the same.
    if ((idfa.empty() || idfa == ZERO_IDFA) && !cmp.enabledForEmptyIdfa) {
        _services.Analytics->TrackEvent(std::make_shared<ConsentStatusEvent>(status));
        _services.Logger->LogWarning(Origin(), "CMP disabled for an empty IDFA");
        const bool decision = UserDecision();
        ShowDefaultConsentDialog("empty IDFA", decision);
        SetConsentStatus(decision);
        return;
    }
    if (!consent) {
        // A made-up error with code -1 sends the missing platform down the same path as a failed
        // request, with the same log, event and fallback dialog.
        OnConsentInfoUpdated(ConsentError{-1, "the consent platform is missing"});
        return;
    }
    consent->SetMainThreadDelivery(true);
    consent->RequestConsentInfoUpdate(false, OnMainThread(&AdsServiceInitializer::OnConsentInfoUpdated));
}

void AdsServiceInitializer::OnConsentInfoUpdated(std::optional<ConsentError> error) {
    // This branch must return before the lines below, which use the consent platform without a
    // null test and can be reached without one only with an error set.
    if (error) {
        _services.Logger->LogWarning(Origin(),
                                     "CMP error [" + std::to_string(error->Code) + "/" + error->Message + "]");
        _services.Analytics->TrackEvent(std::make_shared<ConsentErrorEvent>(
                "generic", error->Code, "cmp", TimeUtils::GetSecondsSinceProcessStarted(), 0.0, error->Message));
        ShowDefaultConsentDialog("form error", false);
        SetConsentStatus(false);
        return;
    }
    auto status = _environment.Consent->GetConsentStatus();
    _services.Logger->Log(Origin(), std::string("CMP consent status : ") + ConsentStatusName(status));
    _services.Analytics->TrackEvent(std::make_shared<ConsentStatusEvent>(status));
    Analytics::SystemLoadTracking::HandleConsentStatusUpdate(status);
    // Read again, so the switch acts on the status as it stands after the tracking call.
    status = _environment.Consent->GetConsentStatus();
    switch (status) {
        case ConsentStatus::Required:
            // Kept for OnConsentFormClosed, which derives the form's duration from it.
            _consentShowStart = KitClock::RealtimeSinceStartup();
            _services.Analytics->TrackEvent(std::make_shared<ConsentShowEvent>("cmp"));
            // Nothing is started yet in this case. _cmpComplete stays false until the form's
            // callback or the time-out in DoInitialize.
            _environment.Consent->LoadAndShowConsentFormIfRequired(
                    OnMainThread(&AdsServiceInitializer::OnConsentFormClosed));
            break;
        // The user has answered before, so the ads start at once with the stored decision and no
        // dialog.
        case ConsentStatus::Obtained: {
            const bool decision = UserDecision();
            InitAdsService(decision);
            SetConsentStatus(decision);
            break;
        }
        // Consent is passed as true, yet the ads still start through the default dialog path.
        case ConsentStatus::NotRequired:
            // The platform says this user need not be asked.
            ShowDefaultConsentDialog("form status", true);
            SetConsentStatus(true);
            break;
        // Without a known status the ads start as if consent had been refused.
        case ConsentStatus::Unknown:
            ShowDefaultConsentDialog("form status", false);
            SetConsentStatus(false);
            break;
    }
}

void AdsServiceInitializer::OnConsentFormClosed(std::optional<ConsentError> error) {
    // A form opened at 12.0 s and closed at 15.5 s gives a duration of 3.5 s, which goes into the
    // action or error event.
    const double duration = KitClock::RealtimeSinceStartup() - _consentShowStart;
    if (!error) {
        const bool decision = UserDecision();
        _services.Logger->Log(Origin(), decision ? "CMP consent granted" : "CMP consent refused");
        _services.Analytics->TrackEvent(
                std::make_shared<ConsentActionEvent>("cmp", decision ? "grant" : "refuse", duration));
        InitAdsService(decision);
        SetConsentStatus(decision);
        return;
    }
    _services.Logger->LogWarning(Origin(),
                                 "CMP form error [" + std::to_string(error->Code) + "/" + error->Message + "]");
    _services.Analytics->TrackEvent(std::make_shared<ConsentErrorEvent>(
            "form", error->Code, "cmp", TimeUtils::GetSecondsSinceProcessStarted(), duration, error->Message));
    // After a form error, refusal is passed without asking UserDecision, so an earlier stored
    // answer is not used.
    InitAdsService(false);
    SetConsentStatus(false);
}

// Also starts the ads, not just the dialog: InitAdsService follows it on both paths. The consent
// value is fixed by the caller beforehand.
void AdsServiceInitializer::ShowDefaultConsentDialog(const std::string& reason, bool consent) {
    // A routine cannot run without a dispatcher, so the dialog is skipped and the ads start
    // directly.
    if (!_environment.Threading) {
        InitAdsService(consent);
        return;
    }
    // A strong reference, so the initializer outlives the dialog and can still start the ads after
    // it.
    auto self = shared_from_this();
    _environment.Threading->ExecuteOnMainThread(std::function<engine::Routine()>(
            [self, reason, consent] { return ShowDefaultConsentDialogRoutine(self, reason, consent); }));
}

// The reason is taken by value because the coroutine may start after the caller's string is gone.
engine::Routine AdsServiceInitializer::ShowDefaultConsentDialogRoutine(std::shared_ptr<AdsServiceInitializer> self,
                                                                       std::string reason, bool consent) {
    if (self->_services.Extension) {
        self->_services.Logger->Log(Origin(), "CMP show default dialog : " + reason);
        co_await self->_services.Extension->ShowDefaultConsentDialog();
    }
    // Reached after the dialog has ended, or straight away when no extension is set. The dialog
    // returns nothing that is read here.
    self->InitAdsService(consent);
}

// Passes the decision to Firebase only. MAX receives it in InitMaxSdk, or in OnMainThread when the
// answer is late.
void AdsServiceInitializer::SetConsentStatus(bool status) {
    if (!_environment.Threading) return;
    auto self = shared_from_this();
    _environment.Threading->ExecuteOnMainThread(
            std::function<engine::Routine()>([self, status] { return SetConsentStatusRoutine(self, status); }));
}

engine::Routine AdsServiceInitializer::SetConsentStatusRoutine(std::shared_ptr<AdsServiceInitializer> self,
                                                               bool status) {
    const float start = KitClock::RealtimeSinceStartup();
    // Firebase starts independently of the ads, so this looks once per frame and gives up after
    // the time-out, leaving Firebase's consent untouched.
    while (!Analytics::FirebaseEventBuilder::FirebaseReady()) {
        if (KitClock::RealtimeSinceStartup() - start >= FirebaseReadyTimeoutSeconds) {
            self->_services.Logger->LogWarning(Origin(), "Firebase is not ready after 30 s; consent not passed");
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
    auto firebase = NavrokPlatform::Firebase();
    if (!firebase) co_return;
    // One decision covers the four consent types, so they are granted or denied together.
    const auto value = status ? FirebaseConsentStatus::Granted : FirebaseConsentStatus::Denied;
    firebase->SetConsent({{FirebaseConsentType::AdStorage, value},
                          {FirebaseConsentType::AnalyticsStorage, value},
                          {FirebaseConsentType::AdUserData, value},
                          {FirebaseConsentType::AdPersonalization, value}});
}

void AdsServiceInitializer::InitAdsService(bool consent) {
    // Set before any return, so the loop in DoInitialize ends even if the chain exists already or
    // MAX fails to start.
    _cmpComplete = true;
    // IsInitialized turns true only at the swap in InitMaxSdkAdUnits. Testing _maxService as well
    // covers the time between building the chain and that swap, when a second call would build
    // another one.
    if (_adsService->IsInitialized() || _maxService) {
        _services.Logger->LogWarning(Origin(), "AdsService already initialized");
        return;
    }
    ApplovinMaxConfig config(_services.Data, _appMarketConfig);
    // Each loader wraps the one before, so a call passes through the ad-quality loader, then
    // Amazon, then MAX. Swapping the order changes which layer sees a load first.
    _maxLoader = std::make_shared<ApplovinMaxAdsLoader>(_services, config, _environment);
    _amazonLoader = std::make_shared<AmazonAdsLoader>(_maxLoader, _services, config, _environment);
    _adQualityLoader = std::make_shared<AdQualityAdsLoader>(_amazonLoader, _services, config, _environment);
    _maxService = std::make_shared<ApplovinMaxAdsService>(_adQualityLoader, _services, config, _environment);
    // The rate limiter is the outermost service and is what the facade later receives.
    _rateLimited = std::make_shared<RateLimitedAdsService>(_maxService, _services);
    // Only built here. Its loop starts after the first loads, since before them an enabled format
    // could look idle and be reported.
    const auto watchdog = _services.Data->AdConfig().adLoadWatchdog;
    if (watchdog.enabled)
        _adLoadWatchdog =
                std::make_shared<AdLoadWatchdog>(watchdog.cooldown, _rateLimited, _adQualityLoader, config, _services);
    InitMaxSdk(consent);
}

void AdsServiceInitializer::InitMaxSdk(bool consent) {
    _maxInitStartTime = TimeUtils::GetSecondsSinceProcessStarted();
    Analytics::SystemLoadTracking::SetApplovinMaxInitStartTime(_maxInitStartTime);
    auto& max = _environment.Max;
    // With either one missing, the facade keeps its no-op service and callers go on without ads.
    if (!max || !_environment.Relay) {
        _services.Logger->LogError(Origin(), "MaxSdk initialization failure", nullptr);
        return;
    }
    // Passed before Initialize, so that MAX starts with the user's decision already set.
    max->SetHasUserConsent(consent);
    _callbackListener = std::make_shared<ApplovinMaxCallbackListener>();
    _callbackListener->Init(_services, _environment.Relay);
    // If MAX is already running, no Initialized event is awaited and the ad units are set up
    // directly.
    if (max->IsInitialized()) {
        InitMaxSdkAdUnits();
        return;
    }
    _initHandlers = std::make_shared<MaxEventHandlers>();
    // The initializer owns _initHandlers, so a strong capture inside them would form a cycle and
    // neither would be freed.
    std::weak_ptr<AdsServiceInitializer> weak = shared_from_this();
    _initHandlers->Initialized = [weak](const MaxSdkConfiguration& configuration) {
        if (auto self = weak.lock()) self->OnMaxSdkInitialized(configuration);
    };
    // Added before Initialize is called, so that a quick answer finds its listener.
    _environment.Relay->AddListener(_initHandlers);
    max->Initialize(_appMarketConfig.applovin.sdkKey, _environment.IsDebugDevice && _environment.IsDebugDevice(), 0);
    if (_environment.Threading)
        _environment.Threading->ExecuteOnMainThread(
                [weak] {
                    auto self = weak.lock();
                    // The time-out only logs. The listener stays in place, so a later success
                    // event still installs the ads.
                    if (self && !self->_installed && !self->_disposed)
                        self->_services.Logger->LogError(Origin(), "MaxSdk initialization timed out", nullptr);
                },
                MaxStartTimeoutSeconds);
}

void AdsServiceInitializer::OnMaxSdkInitialized(const MaxSdkConfiguration& configuration) {
    // The listener goes on success and on failure alike, as one answer is enough. _initHandlers is
    // not reset, because this call comes from a function stored in it.
    if (_initHandlers) {
        _environment.Relay->RemoveListener(_initHandlers.get());
    }
    if (_installed) return;
    if (!configuration.IsSuccessfullyInitialized) {
        _services.Logger->LogError(Origin(), "MaxSdk initialization failure", nullptr);
        return;
    }
    auto& max = *_environment.Max;
    _services.Logger->SetCustomKey("Country", configuration.CountryCode);
    const auto networks = max.GetAvailableMediatedNetworks();
    _services.Analytics->TrackEvent(std::make_shared<ApplovinMaxInitEvent>(max.Version(), networks));
    // Two networks or fewer are logged as an error, but start-up goes on. Three or more pass
    // without a log entry.
    if (networks.size() <= 2) {
        std::string names;
        for (size_t i = 0; i < networks.size(); ++i) names += (i ? "," : "") + networks[i].Name;
        // The exception is never thrown. It only carries the SDK version and the network list to
        // the logger.
        _services.Logger->LogError(Origin(), "MaxSdk no networks available",
                                   std::make_exception_ptr(std::runtime_error(
                                           "MaxSDK no networks available. SDK version " + max.Version() +
                                           ". Networks: " + std::to_string(networks.size()) + " " + names)));
    }
    max.SetUserId(engine::PlayerPrefs::GetString("Navrok_FirebaseUserId"));
    InitMaxSdkAdUnits();
}

// Creates and loads the enabled formats, then puts the chain into service. A disabled format costs
// a warning and does not hold up the others.
void AdsServiceInitializer::InitMaxSdkAdUnits() {
    if (_installed) return;
    ApplovinMaxConfig config(_services.Data, _appMarketConfig);
    // Working through the outermost loader lets the ad-quality and Amazon layers take part in
    // every call below.
    auto& loader = *_adQualityLoader;
    if (config.BannerEnabled()) {
        // Initialize comes before create or load for each format, so the event handlers are in
        // place when the first result arrives.
        loader.InitializeBanner();
        loader.CreateBanner();
        // With monitoring on, banner loads are driven from here: one now, then one per refresh
        // interval.
        if (config.BannerMonitoringEnabled()) {
            loader.LoadBanner();
            if (_environment.Threading) {
                std::weak_ptr<AdsServiceInitializer> weak = shared_from_this();
                const float rate = static_cast<float>(config.BannerRefreshInterval());
                _environment.Threading->ExecuteOnMainThread(
                        std::function<engine::Routine()>([weak, rate] { return RefreshBannerRoutine(weak, rate); }));
            }
        }
    } else {
        _services.Logger->LogWarning(Origin(), "AD Banner slot disabled");
    }
    if (config.MrecEnabled()) {
        loader.InitializeMrec();
        loader.CreateMrec();
    } else {
        _services.Logger->LogWarning(Origin(), "AD MREC slot disabled");
    }
    if (config.InterEnabled()) {
        loader.InitializeInterstitial();
        loader.LoadInterstitial();
    } else {
        _services.Logger->LogWarning(Origin(), "AD Interstitial slot disabled");
    }
    if (config.RewardEnabled()) {
        loader.InitializeRewarded();
        loader.LoadRewarded();
    } else {
        _services.Logger->LogWarning(Origin(), "AD Rewarded slot disabled");
    }
    _installed = true;
    // Comes after the banner and MREC are created, because the swap can replay an early ShowBanner
    // or ShowMrec at once. _installed is already true by then, so a repeated call returns at the
    // top.
    _adsService->ReplaceService(_rateLimited);
    // The first interstitial and rewarded loads have been requested by now, so the watchdog does
    // not take a format that never started for a stuck one.
    if (_adLoadWatchdog && _environment.Threading) _adLoadWatchdog->StartUpdateTask(*_environment.Threading);
    if (_environment.IsDebugDevice && _environment.IsDebugDevice() && config.ShowMediationDebugger())
        _environment.Max->ShowMediationDebugger();
    auto loaded = std::make_shared<SubsystemLoadEvent>("AppLovinMax", _environment.Max->Version(), _maxInitStartTime);
    _services.Logger->Log(NavrokInfo::LoggerOrigin, Format("AppLovin MAX initialized @ %.2fs", loaded->ProcessTime));
    _services.Analytics->TrackEvent(loaded);
}

engine::Routine AdsServiceInitializer::RefreshBannerRoutine(std::weak_ptr<AdsServiceInitializer> weak,
                                                            float refreshRate) {
    // The first load was made by InitMaxSdkAdUnits, so the wait comes first. With a rate of 20,
    // loads fall at about 0, 20 and 40 s.
    while (true) {
        co_await engine::Wait::RealSeconds(refreshRate);
        // Locked again after each wait, so the routine does not keep the initializer alive and
        // stops once it is gone or disposed.
        auto self = weak.lock();
        if (!self || self->_disposed) co_return;
        self->_adQualityLoader->LoadBanner();
    }
}

void AdsServiceInitializer::InitAdQuality() {
    const auto config = _services.Data->AdConfig().adQuality;
    if (!config.enabled) return;
    // The missing SDK and the empty key are thrown as exceptions, so they share one log entry with
    // whatever Initialize throws. None of them reaches DoInitialize.
    try {
        _adQualityStartTime = TimeUtils::GetSecondsSinceProcessStarted();
        auto sdk = _environment.AdQuality;
        if (!sdk) throw std::runtime_error("the ad-quality SDK is missing");
        if (!config.apiKey || config.apiKey->empty()) throw std::invalid_argument("AdQuality apiKey is null or empty");
        // The SDK may answer long after this method returns, so its callback holds the initializer
        // weakly and tests it again on the main thread.
        std::weak_ptr<AdsServiceInitializer> weak = shared_from_this();
        auto threading = _environment.Threading;
        const bool debug = _environment.IsDebugDevice && _environment.IsDebugDevice();
        sdk->Initialize(
                *config.apiKey, debug, config.limitFullscreenAdsInSeconds,
                [weak, threading](std::optional<std::string> error) {
                    if (!threading) return;
                    threading->ExecuteOnMainThread([weak, error] {
                        auto self = weak.lock();
                        if (!self || self->_disposed) return;
                        auto& logger = *self->_services.Logger;
                        if (error) {
                            logger.LogError(Origin(), "AdQuality initialization failed: [" + *error + "]", nullptr);
                            return;
                        }
                        const bool debugDevice = self->_environment.IsDebugDevice && self->_environment.IsDebugDevice();
                        // The dashboard opens only when the device is a debug device and the
                        // config allows it too.
                        if (debugDevice && self->_services.Data->AdConfig().adQuality.debuggerEnabled)
                            self->_environment.AdQuality->ShowIntegrationDashboard();
                        auto loaded = std::make_shared<SubsystemLoadEvent>(
                                "AdQuality", self->_environment.AdQuality->Version(), self->_adQualityStartTime);
                        logger.Log(NavrokInfo::LoggerOrigin,
                                   Format("AdQuality initialized @ %.2fs", loaded->ProcessTime));
                        // Rounded to whole seconds, so 3.62 is stored as "4".
                        logger.SetCustomKey("AdQuality", Format("%.0f", loaded->ProcessTime));
                        self->_services.Analytics->TrackEvent(loaded);
                    });
                });
    } catch (...) {
        _services.Logger->LogError(Origin(), "AdQuality initialization failed", std::current_exception());
    }
}

// Hands out the facade at once, while it may still be backed by the no-op service. The returned
// routine ends when consent is settled, which can be well before MAX is ready, so its end does not
// mean that ads can be shown.
engine::Routine AdsServiceInitializer::Initialize(std::shared_ptr<IAdsService>& service) {
    service = _adsService;
    return DoInitialize(shared_from_this());
}

}  // namespace Services::Ads
