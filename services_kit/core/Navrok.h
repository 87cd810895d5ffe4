#pragma once
#include "services_kit/base/AppRegistrySettings.h"
#include "services_kit/base/INavrokExtension.h"
#include "services_kit/base/IServiceInitializerFactory.h"
#include "services_kit/base/NavrokBaseServices.h"
#include "services_kit/ads/AdsServiceInitializerContext.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/ILoggerService.h"

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Services {

class ILoggerService;
class IThreadingService;
class ILifecycleManager;
class IAppStoreService;
class NavrokExceptionTracker;
class NavrokSessionTracker;
class NavrokSettingsContainer;
namespace Analytics {
class IAnalyticsService;
class LazyAnalyticsService;
}  // namespace Analytics
namespace Ads {
class AdsService;
class IAdsService;
}  // namespace Ads

/// Thrown by the instance-bound members before start-up ends.
class NavrokNotInitializedError : public std::logic_error {
public:
    NavrokNotInitializedError() : std::logic_error("Navrok is not initialized") {}
};

/// The services kit: a static facade for the rest of the system, and the scene component whose creation
/// runs the kit's start-up, one step per frame. `Initialized()` turns true at the very end.
class Navrok final : public engine::MonoBehaviour {
public:
    static constexpr const char* Version = NavrokInfo::Version;
    static constexpr float InitCheckInterval = 0.1f;  ///< real seconds between polls of the publisher client
    static constexpr float PostInitDelay = 1.0f;      ///< seconds before the post-start-up check
    /// Longest wait for the publisher client before going on with the defaults (real seconds).
    static constexpr float SkelvarInitTimeoutSeconds = 30.0f;
    static constexpr const char* LoggerOrigin = NavrokInfo::LoggerOrigin;

    /// The kit logger; always usable.
    static std::shared_ptr<ILoggerService> Logger();
    /// The analytics facade; events are buffered until the real service exists.
    static std::shared_ptr<Analytics::IAnalyticsService> Analytics();
    /// The ads facade; null until the first kit component was created.
    static std::shared_ptr<Ads::AdsService> Ads();
    /// The main-thread dispatcher, created on first use (main thread only).
    static IThreadingService& Threading();
    /// A handle of the dispatcher for other threads; posts are dropped once the dispatcher is gone (main thread
    /// only, like Threading).
    static std::shared_ptr<IThreadingService> ThreadingHandle();
    /// The lifecycle manager.
    static std::shared_ptr<ILifecycleManager> LifecycleManager();
    /// True once start-up ended and the kit's object still exists.
    static bool Initialized();
    /// The initialised kit; throws NavrokNotInitializedError before.
    static Navrok& Instance();
    /// Instance-bound services; each throws "Navrok is not initialized" before start-up ends. Never null after:
    /// a service that failed to start is replaced by one that answers its defaults.
    static std::shared_ptr<IDataService> Data();
    static std::shared_ptr<IUAService> UA();
    static std::shared_ptr<IAppStoreService> AppStore();
    static std::shared_ptr<IBuildInfoService> BuildInfoService();
    /// The settings asset, loaded on first use; throws when it is missing.
    static const AppRegistrySettings& Settings();
    /// `Settings().config.android.googlePlay`.
    static const AppMarketConfig& CurrentAppMarketConfig();
    /// The remote configuration's debug-device flag.
    static bool IsDebugDevice();
    /// Appends an optional service package; throws "Service loader is already registered" for a repeat.
    static void RegisterServiceLoader(std::shared_ptr<IServiceLoader> loader);

    /// Builds the analytics service of start-up step 6 (the analytics pipeline installs it).
    using AnalyticsServiceFactory =
            std::function<std::shared_ptr<Analytics::IAnalyticsService>(const NavrokBaseServices&)>;
    static void SetAnalyticsServiceFactory(AnalyticsServiceFactory factory);
    /// Makes the ads initializer of start-up step 7 (the advertisement set-up installs it).
    using AdsInitializerFactory = IServiceInitializerFactory<Ads::IAdsService, AdsServiceInitializerContext>;
    static void SetAdsInitializerFactory(std::shared_ptr<AdsInitializerFactory> factory);
    /// Where FetchAdsRemoteConfig reports; `remoteConfig` is appended to the settings' cloud-functions URL.
    static std::string AdsRemoteConfigUrl();

    /// Optional authored extension; used only when set.
    INavrokExtension* extension = nullptr;
    /// Authored container of the Adjust SDK object's template; must be set before the component is created.
    std::shared_ptr<NavrokSettingsContainer> SettingsContainer() const { return _settingsContainer; }
    /// Sets the container (content sets it as the object loads).
    void SetSettingsContainer(std::shared_ptr<NavrokSettingsContainer> container) {
        _settingsContainer = std::move(container);
    }

    void OnCreated() override;
    void OnDestroyed() override;

    /// Forgets the static state so the next test starts from a fresh process (tests only).
    static void ResetForTests();
    /// Makes the start-up step described as `what` (as in its "Failure while <what>" line) fail; empty: none.
    static void SetStepFaultForTests(std::string what);

private:
    engine::Routine StartupRoutine();
    engine::Routine InitSkelvar();
    engine::Routine UpdateAnalyticsService();
    engine::Routine FetchAdsRemoteConfig();
    engine::Routine PostInit();
    void ValidateRemoteConfig();
    /// Runs one start-up step; a failure is logged as "Failure while <what>" and start-up goes on.
    bool RunStep(const char* what, const std::function<void()>& step);
    /// Copies the container's Adjust SDK template into the scene; throws when there is none.
    void InstantiateAdjustSdk();

    NavrokExceptionTracker* _exceptionTracker = nullptr;
    NavrokSessionTracker* _sessionTracker = nullptr;
    std::shared_ptr<IBuildInfoService> _buildInfoService;
    std::shared_ptr<IDataService> _dataService;
    std::shared_ptr<IUAService> _uaService;
    std::shared_ptr<IAppStoreService> _appStoreService;
    std::shared_ptr<NavrokSettingsContainer> _settingsContainer;
    bool _ownsKit = false;  // the component that runs start-up; duplicates never touch shared state
};

}  // namespace Services
