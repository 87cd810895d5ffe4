/*
 * Brings the kit up on one game object and hands its services out through static getters. S()
 * creates the process-wide state on first use; it holds the logger, analytics and registrations,
 * while services built during start-up live in the component and are reachable only once it is
 * published at the end. OnCreated starts two independent coroutines: the start-up steps, and the
 * download of the ads configuration. A failure caught in one step is logged and the sequence goes
 * on. Loaders and factories must be registered before the step that reads them.
 */
#include "services_kit/core/Navrok.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/LazyAnalyticsService.h"
#include "services_kit/analytics/SystemLoadTracking.h"
#include "services_kit/base/AppRegistrySettingsResolver.h"
#include "services_kit/base/AppStoreService.h"
#include "services_kit/base/BuildInfoService.h"
#include "services_kit/base/LifecycleManager.h"
#include "services_kit/base/NavrokKit.h"
#include "services_kit/base/NavrokMainThreadDispatcher.h"
#include "services_kit/base/NavrokSessionTracker.h"
#include "services_kit/base/NavrokSettingsContainer.h"
#include "services_kit/base/NavrokUtils.h"
#include "services_kit/base/TimeUtils.h"
#include "services_kit/base/UAService.h"
#include "services_kit/logger/EngineConsoleLoggerOutput.h"
#include "services_kit/logger/LoggerService.h"
#include "services_kit/logger/NavrokExceptionTracker.h"
#include "services_kit/remote_config/DataService.h"
#include "services_kit/remote_config/Skelvar.h"
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

#include "engine/core/Time.h"
#include "engine/io/WebRequest.h"
#include "engine/routine/Wait.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>

namespace Services {
namespace {

// The kit's static helpers reach the kit through these answers, each asked at the moment of use.
void InstallKitHooks() {
    // NavrokState's constructor calls this while S() holds gStateMutex, so the lambdas may only be
    // stored here: calling one would lock the mutex a second time. They capture nothing, so they
    // stay valid when ResetForTests replaces the state.
    NavrokKitHooks hooks;
    hooks.Logger = [] { return Navrok::Logger(); };
    hooks.Analytics = [] { return Navrok::Analytics(); };
    hooks.Settings = []() -> const AppRegistrySettings& { return Navrok::Settings(); };
    hooks.AppStore = [] { return Navrok::AppStore(); };
    NavrokKit::Install(std::move(hooks));
}

struct NavrokState {
    // Set by the first component and cleared only by replacing the whole state. It marks start-up
    // as taken while instance is still empty, so a second component created during the waits is
    // treated as a duplicate.
    bool loading = false;
    // Filled at the end of StartupRoutine, not when the component is created.
    engine::Ref<Navrok> instance;
    // Initialized() is read from SDK threads (the logger's outputs); handles are main-thread only.
    std::atomic<bool> initialized{false};
    std::optional<AppRegistrySettings> settings;
    std::shared_ptr<ILoggerService> logger;
    std::shared_ptr<Ads::AdsService> ads;
    std::shared_ptr<Analytics::LazyAnalyticsService> analytics;
    std::shared_ptr<LifecycleManager> lifecycle;
    engine::Ref<NavrokMainThreadDispatcher> threading;
    std::vector<std::shared_ptr<IServiceLoader>> serviceLoaders;
    Navrok::AnalyticsServiceFactory analyticsFactory;
    std::shared_ptr<Navrok::AdsInitializerFactory> adsInitializerFactory;

    NavrokState() {
        // The lambda goes through S(), whose mutex is held while this constructor runs, so nothing
        // may log until the state is complete. It answers true until the kit is initialized, and
        // afterwards on debug devices only.
        logger = std::make_shared<Logging::LoggerService>(std::vector<std::shared_ptr<Logging::ILoggerOutput>>{
                std::make_shared<Logging::EngineConsoleLoggerOutput>(
                        [] { return !Navrok::Initialized() || Navrok::IsDebugDevice(); })});
        analytics = std::make_shared<Analytics::LazyAnalyticsService>();
        lifecycle = std::make_shared<LifecycleManager>();
        InstallKitHooks();
    }
    // The services hold one another (the analytics service and the ads chain keep the kit's services, the
    // facades among them; the logger's outputs report to analytics): cut those links so each is freed.
    ~NavrokState() {
        analytics->Release();
        // Null if no component was ever created, as OnCreated makes the ads facade.
        if (ads) ads->Release();
        if (auto service = std::dynamic_pointer_cast<Logging::LoggerService>(logger)) service->RemoveOutputs();
    }
};

// The facade's getters are read from SDK threads too; the state is created once and lives for the process.
std::mutex gStateMutex;
std::unique_ptr<NavrokState> gState;

// The mutex covers creation only. The returned reference is used without it, so the fields need
// their own thread rules, and a reference kept across ResetForTests dangles.
NavrokState& S() {
    std::lock_guard guard(gStateMutex);
    if (!gState) gState = std::make_unique<NavrokState>();
    return *gState;
}

// For example, 1.239 becomes "1.24". The buffer fits the largest float: sign, 39 digits, point,
// two decimals and the terminator make 44 characters.
std::string F2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

const char* ResultName(engine::WebRequestResult result) {
    switch (result) {
        case engine::WebRequestResult::Success:
            return "Success";
        case engine::WebRequestResult::ConnectionError:
            return "ConnectionError";
        case engine::WebRequestResult::ProtocolError:
            return "ProtocolError";
        case engine::WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    // Reached only by a value outside the enumerators above; leaving out a default case lets
    // compilers warn when one is added.
    return "Unknown";
}

struct AdsConfigRecord {
    // 0 doubles as "not set": FetchAdsRemoteConfig reports a load only for another value.
    int64_t timestamp = 0;
    ENGINE_FIELDS(AdsConfigRecord, timestamp)
};

}  // namespace

// The logger, analytics and lifecycle objects exist as soon as the state does, so they can be used
// before start-up. Ads() returns null until the first OnCreated.
std::shared_ptr<ILoggerService> Navrok::Logger() { return S().logger; }
std::shared_ptr<Analytics::IAnalyticsService> Navrok::Analytics() { return S().analytics; }
std::shared_ptr<Ads::AdsService> Navrok::Ads() { return S().ads; }
std::shared_ptr<ILifecycleManager> Navrok::LifecycleManager() { return S().lifecycle; }

// The first call creates a game object, so it belongs on the main thread like the state's other
// handles.
IThreadingService& Navrok::Threading() {
    auto& s = S();
    if (!s.threading) {
        auto* object = engine::GameObject::Create(NavrokMainThreadDispatcher::ObjectName);
        s.threading = engine::Ref<NavrokMainThreadDispatcher>(object->AddComponent<NavrokMainThreadDispatcher>());
    }
    return *s.threading;
}

std::shared_ptr<IThreadingService> Navrok::ThreadingHandle() {
    // Called for its side effect: it makes sure the dispatcher exists before the next line
    // dereferences it.
    Threading();
    return S().threading->Handle();
}

bool Navrok::Initialized() { return S().initialized.load(); }

// The flag and the Ref are both needed: during start-up the flag is still false, and the Ref can
// be empty once the component is gone. The pointer is taken once, so the object checked is the one
// returned.
Navrok& Navrok::Instance() {
    auto* kit = S().instance.Get();
    if (!Initialized() || !kit) throw NavrokNotInitializedError();
    return *kit;
}

// These four throw NavrokNotInitializedError until start-up has ended. Code that runs inside a
// step, such as a factory, must therefore use the services passed to it rather than these getters.
std::shared_ptr<IDataService> Navrok::Data() { return Instance()._dataService; }
std::shared_ptr<IUAService> Navrok::UA() { return Instance()._uaService; }
std::shared_ptr<IAppStoreService> Navrok::AppStore() { return Instance()._appStoreService; }
std::shared_ptr<IBuildInfoService> Navrok::BuildInfoService() { return Instance()._buildInfoService; }

const AppRegistrySettings& Navrok::Settings() {
    auto& s = S();
    // Loaded at the first request and then kept. If Load throws, the optional stays empty, so the
    // exception reaches the caller and the next call tries again.
    if (!s.settings) s.settings = AppRegistrySettingsResolver::Load(*s.logger);
    return *s.settings;
}

const AppMarketConfig& Navrok::CurrentAppMarketConfig() { return Settings().config.android.googlePlay; }

bool Navrok::IsDebugDevice() { return RemoteConfig::Skelvar::debugDevice(); }

// Duplicates are found by pointer, so two separate loaders of the same type are both accepted. A
// loader registered after step 10 has begun is stored but not run by that start-up.
void Navrok::RegisterServiceLoader(std::shared_ptr<IServiceLoader> loader) {
    auto& loaders = S().serviceLoaders;
    if (std::find(loaders.begin(), loaders.end(), loader) != loaders.end())
        throw std::logic_error("Service loader is already registered");
    loaders.push_back(std::move(loader));
}

// Read in step 6; a factory set later has no effect on a start-up already past it.
void Navrok::SetAnalyticsServiceFactory(AnalyticsServiceFactory factory) { S().analyticsFactory = std::move(factory); }
void Navrok::SetAdsInitializerFactory(std::shared_ptr<AdsInitializerFactory> factory) {
    // Read in step 7, under the same condition.
    S().adsInitializerFactory = std::move(factory);
}

std::string Navrok::AdsRemoteConfigUrl() {
    const auto& base = Settings().endpoints.cloudFunctionsUrl;
    // Must come first, since back() on an empty string is undefined. Bases "a/b" and "a/b/" both
    // give "a/b/remoteConfig".
    if (base.empty()) return "";
    return base + (base.back() == '/' ? "" : "/") + "remoteConfig";
}

void Navrok::OnCreated() {
    auto& s = S();
    // One facade for the process: a later component (the first scene loaded again) must not swap in a fresh
    // facade that no initializer would ever complete.
    if (!s.ads) s.ads = std::make_shared<Ads::AdsService>();
    if (!s.instance && !s.loading) {
        s.loading = true;
        // Lets OnDestroyed tell this component from a duplicate, for which the flag stays unset.
        _ownsKit = true;
        // The SDK object is not the kit's own: without it the kit still starts, so a miss is only logged.
        RunStep("instantiating the Adjust SDK object", [this] { InstantiateAdjustSdk(); });
        // Keeps the object across scene loads; otherwise the coroutines started on it would end
        // with the first scene.
        engine::Object::DontDestroyOnLoad(GetGameObject());
        StartCoroutine(StartupRoutine());
        StartCoroutine(FetchAdsRemoteConfig());
    } else {
        engine::Object::Destroy(GetGameObject());
    }
}

void Navrok::OnDestroyed() {
    // Only the kit's own object releases the shared registrations; a destroyed duplicate leaves them alone.
    if (!_ownsKit) return;
    // Cleared before disposing, so Instance() already throws while the services are being shut
    // down.
    S().initialized = false;
    try {
        S().lifecycle->Dispose();
    } catch (...) {
        Logger()->LogError(LoggerOrigin, "Failure while disposing the kit's services", std::current_exception());
    }
}

namespace {
std::string& InjectedStepFault() {
    // Kept outside NavrokState, so ResetForTests does not clear it; a test has to set it back to
    // an empty string, which injects nothing.
    static std::string what;
    return what;
}
}  // namespace

void Navrok::SetStepFaultForTests(std::string what) { InjectedStepFault() = std::move(what); }

// Runs one synchronous step and turns any exception into a log entry. The label completes the
// message, as in "Failure while creating the UA service", and is also the key for fault injection,
// so rewording it breaks a test that names it. A step that awaits cannot go through here, because
// a plain function cannot suspend the coroutine; those steps carry their own try blocks.
bool Navrok::RunStep(const char* what, const std::function<void()>& step) {
    try {
        // Thrown inside the try and before the step, so an injected fault takes the same path as a
        // real one and the step leaves no effects.
        if (!InjectedStepFault().empty() && InjectedStepFault() == what)
            throw std::runtime_error("injected failure of a start-up step");
        step();
        return true;
    } catch (...) {
        Logger()->LogError(LoggerOrigin, std::string("Failure while ") + what, std::current_exception());
        return false;
    }
}

// Reports a missing container or template by throwing and relies on RunStep in OnCreated to log
// it.
void Navrok::InstantiateAdjustSdk() {
    if (!_settingsContainer) throw std::runtime_error("the kit has no settings container");
    const engine::GameObject* sdkTemplate = _settingsContainer->adjustSdkTemplate.Get();
    if (!sdkTemplate)
        throw std::runtime_error("the settings container \"" + _settingsContainer->Name() +
                                 "\" has no Adjust SDK template");
    engine::Object::Instantiate(sdkTemplate);
}

// Polls until Skelvar is initialized or the limit has passed. A timeout is not an error for the
// caller: the routine ends normally and the following steps run on the default config.
engine::Routine Navrok::InitSkelvar() {
    using RemoteConfig::Skelvar;
    Analytics::SystemLoadTracking::OnSkelvarInitStarted();
    // Started only from its initial state, so a start already made elsewhere is waited for and not
    // repeated.
    if (Skelvar::CurrentState() == Skelvar::State::Initial) Skelvar::Init();
    const float start = engine::Time::RealtimeSinceStartup();
    while (Skelvar::CurrentState() != Skelvar::State::Initialized) {
        // Checked before each wait, so the routine can overrun the limit by about one check
        // interval. The message states the limit in words and must be changed together with the
        // constant.
        if (engine::Time::RealtimeSinceStartup() - start >= SkelvarInitTimeoutSeconds) {
            Logger()->LogWarning(LoggerOrigin,
                                 "Skelvar is not initialized after 30 s, going on with the default config");
            co_return;
        }
        co_await engine::Wait::RealSeconds(InitCheckInterval);
    }
    // Skipped on a timeout, so load tracking records the end of a real initialization only.
    Analytics::SystemLoadTracking::OnSkelvarInitialized();
}

engine::Routine Navrok::UpdateAnalyticsService() {
    auto& s = S();
    // Collected here because Instance() still throws at this point, so a factory cannot fetch
    // these services through the static getters.
    NavrokBaseServices services;
    services.Logger = s.logger;
    services.BuildInfo = _buildInfoService;
    services.Data = _dataService;
    services.Analytics = s.analytics;
    services.Ads = s.ads;
    services.UaService = _uaService;
    services.Extension = extension;
    services.Threading = ThreadingHandle();  // the pipeline moves events to the main thread through it
    if (s.analyticsFactory) {
        // Without a factory, or when it returns null, the analytics object stays as it is and
        // still receives the events below.
        if (auto service = s.analyticsFactory(services)) s.analytics->Initialize(service);
    }
    // Null only if both attempts of step 4 failed; then neither start event is sent.
    if (_dataService) {
        // A first run sends both events, the first-start one ahead of the ordinary one.
        if (_dataService->IsFirstGameStart())
            s.analytics->TrackEvent(std::make_shared<Analytics::Events::FirstGameStartEvent>());
        s.analytics->TrackEvent(std::make_shared<Analytics::Events::GameStartEvent>(
                _dataService->SessionSerialNumber(), RemoteConfig::Skelvar::isLocalConfig()));
    }
    // Nothing above awaits, so this statement is what makes the function a coroutine.
    co_return;
}

// The order of the steps carries the dependencies: Skelvar comes before the exception tracker that
// reads its config, the data and UA services come before the analytics and ads steps that receive
// them, and loaders run once the rest is built. The NextFrame waits spread the work over several
// frames.
engine::Routine Navrok::StartupRoutine() {
    auto& s = S();
    float initStartTime = 0;
    // Step 0.
    RunStep("starting up", [&] {
        // Taken first and kept in the coroutine for the event sent at the end; it stays 0 if this
        // step fails.
        initStartTime = TimeUtils::GetSecondsSinceProcessStarted();
        Logger()->SetCustomKey("Navrok", Version);
        Logger()->Log(LoggerOrigin, "Initializing @ " + F2(initStartTime) + "s");
        _buildInfoService = std::make_shared<Services::BuildInfoService>(*Logger());
    });
    // Settings that are missing or do not read are reported now, not after the waits of the steps below.
    RunStep("loading the kit settings", [] { Settings(); });
    // A service that failed to start is replaced by one answering the documented defaults, so no reader of the
    // kit ever meets a missing service.
    if (!_buildInfoService) _buildInfoService = Services::BuildInfoService::Unavailable();
    co_await engine::Wait::NextFrame();

    // Step 1.
    if (extension) {
        // The extension may suspend for as long as it likes; start-up does not move on until it
        // finishes or throws.
        try {
            co_await extension->OnPreInit();
        } catch (...) {
            Logger()->LogError(LoggerOrigin, "Failure while running the extension's pre-init",
                               std::current_exception());
        }
    }

    // Step 2.
    try {
        // Must finish before step 3, which reads the remote config.
        co_await InitSkelvar();
    } catch (...) {
        Logger()->LogError(LoggerOrigin, "Failure while starting Skelvar", std::current_exception());
    }

    // Step 3.
    RunStep("setting up exception tracking", [&] {
        _exceptionTracker = GetGameObject()->AddComponent<NavrokExceptionTracker>();
        _exceptionTracker->SetKitInitialized([] { return Initialized(); });
        _exceptionTracker->SetExceptionHandler(std::make_unique<Logging::FirebaseExceptionHandler>(
                [] { return Settings().config.app.name; }, s.logger));
        // Read only now because step 2 has either initialized Skelvar or given up on it, so the
        // values are as final as start-up waits for.
        const auto& tracking = RemoteConfig::Skelvar::remoteConfig().exceptionTracking;
        if (tracking.enabled)
            _exceptionTracker->Init(tracking.timeout, tracking.logLevels);
        else {
            _exceptionTracker->Disable();
            // Dropped so that the kit keeps no pointer to a tracker it has switched off.
            _exceptionTracker = nullptr;
        }
    });
    co_await engine::Wait::NextFrame();

    // Step 4.
    RunStep("creating the data service",
            [&] { _dataService = std::make_shared<RemoteConfig::DataService>(Settings(), s.logger); });
    // Settings() itself may be what threw, so the second attempt uses default-constructed settings
    // instead of asking for them again.
    if (!_dataService) {
        Logger()->LogWarning(LoggerOrigin, "The data service runs on the default settings");
        RunStep("creating the data service on the default settings",
                [&] { _dataService = std::make_shared<RemoteConfig::DataService>(AppRegistrySettings{}, s.logger); });
    }
    co_await engine::Wait::NextFrame();

    // Step 5.
    RunStep("creating the UA service", [&] { _uaService = std::make_shared<UAService>(); });
    if (!_uaService) _uaService = std::make_shared<UAService>();  // no attribution query: the campaign stays unknown
    co_await engine::Wait::NextFrame();

    // Step 6.
    try {
        // Placed after steps 4 and 5, whose services it hands to the factory.
        co_await UpdateAnalyticsService();
    } catch (...) {
        Logger()->LogError(LoggerOrigin, "Failure while updating the analytics service", std::current_exception());
    }
    co_await engine::Wait::NextFrame();

    // Step 7.
    if (s.adsInitializerFactory) {
        try {
            AdsServiceInitializerContext context;
            context.services.Logger = s.logger;
            context.services.BuildInfo = _buildInfoService;
            context.services.Data = _dataService;
            context.services.Analytics = s.analytics;
            context.services.Ads = s.ads;
            context.services.UaService = _uaService;
            context.services.Extension = extension;
            context.services.Threading = ThreadingHandle();
            context.adsService = s.ads;
            // Throws when the settings cannot be loaded; the catch below then skips the ads
            // initializer and leaves the facade as it was.
            context.appMarketConfig = CurrentAppMarketConfig();
            std::shared_ptr<Ads::IAdsService> adsService;
            // The temporary initializer lives in the coroutine frame until this await completes,
            // so it need not be stored. The result goes into a local only: users keep the facade
            // s.ads, which the context passes in for the initializer to work on.
            co_await s.adsInitializerFactory->Create(std::move(context))->Initialize(adsService);
        } catch (...) {
            Logger()->LogError(LoggerOrigin, "Failure while updating the ads service", std::current_exception());
        }
    }

    // Step 8.
    RunStep("creating the app store service", [&] { _appStoreService = std::make_shared<AppStoreService>(s.logger); });
    if (!_appStoreService) _appStoreService = std::make_shared<AppStoreService>(s.logger);
    co_await engine::Wait::NextFrame();

    // Step 9.
    RunStep("adding the session tracker", [&] {
        _sessionTracker = GetGameObject()->AddComponent<NavrokSessionTracker>();
        // Receives the data service by pointer, which is null if both attempts of step 4 failed.
        _sessionTracker->Init(_dataService, [] { return Initialized(); });
    });
    co_await engine::Wait::NextFrame();

    // Step 10.
    const auto loaders = s.serviceLoaders;
    // Iterates over a copy, because a loader may register another one while this waits, and
    // growing the live vector would invalidate the iterators. Loaders run one after another in the
    // order of registration, and one that throws does not stop the rest.
    for (const auto& loader : loaders) {
        try {
            co_await loader->Load(*this);
        } catch (...) {
            Logger()->LogError(LoggerOrigin, "Failure while running a service loader", std::current_exception());
        }
    }

    // End. The instance is published first, so the engine-log gate is already closed for the "Initialized"
    // line: it shows on debug devices only.
    s.instance = engine::Ref<Navrok>(this);
    s.initialized = true;
    std::shared_ptr<Analytics::Events::SubsystemLoadEvent> loaded;
    RunStep("reporting the start-up", [&] {
        // Created before the log line, which prints its ProcessTime. If creation throws, loaded
        // stays null and no event is sent; if only the logging throws, the event still goes out.
        loaded = std::make_shared<Analytics::Events::SubsystemLoadEvent>(LoggerOrigin, Version, initStartTime);
        Logger()->Log(LoggerOrigin, "Initialized @ " + F2(loaded->ProcessTime) + "s");
    });
    if (loaded) s.analytics->TrackEvent(loaded);
    // Runs as a separate coroutine, so its delay does not hold this one open.
    StartCoroutine(PostInit());
}

engine::Routine Navrok::PostInit() {
    co_await engine::Wait::Seconds(PostInitDelay);
    ValidateRemoteConfig();
}

// Only reports: an empty version is logged as an error, and the kit stays initialized.
void Navrok::ValidateRemoteConfig() {
    if (RemoteConfig::SkelvarRemoteConfig::version().empty())
        Logger()->LogError(LoggerOrigin, "Remote config is not set",
                           std::make_exception_ptr(std::runtime_error("SkelvarRemoteConfig version is empty")));
}

// Runs beside StartupRoutine and may finish before or after it, so it uses only the shared state
// and not the services built by the steps. The downloaded text is checked and reported, not
// stored.
engine::Routine Navrok::FetchAdsRemoteConfig() {
    std::string url;
    try {
        // May throw through Settings(); url then stays empty and the routine ends at the check
        // below.
        url = AdsRemoteConfigUrl();
    } catch (...) {
        // No settings: start-up reports that itself.
    }
    if (url.empty()) {
        // The desktop default: no endpoint is configured, so there is nothing to download.
        Logger()->Log(LoggerOrigin, "Remote configuration is off: no endpoint is configured");
        co_return;
    }
    auto request = std::make_shared<engine::WebRequest>(url);
    // Taken before sending, so the event's start time precedes the download.
    const float requestStart = TimeUtils::GetSecondsSinceProcessStarted();
    request->Send();
    while (!request->IsDone()) co_await engine::Wait::NextFrame();
    if (request->Result() != engine::WebRequestResult::Success) {
        Logger()->LogError(LoggerOrigin, std::string("Remote config download error ") + ResultName(request->Result()),
                           nullptr);
        co_return;
    }
    AdsConfigRecord config;
    // A text that does not parse, or one with timestamp 0, ends the routine without an event or a
    // log entry.
    if (engine::FromJson(request->Text(), config) && config.timestamp != 0)
        S().analytics->TrackEvent(
                std::make_shared<Analytics::Events::SubsystemLoadEvent>("AdsRemoteConfig", Version, requestStart));
}

void Navrok::ResetForTests() {
    std::unique_ptr<NavrokState> old;
    {
        std::lock_guard guard(gStateMutex);
        // From here gState is empty, so an S() call made while the old state is being destroyed
        // builds a new state and does not reach into the dying one.
        old = std::move(gState);
    }
    // Destroyed outside the lock: its services log as they go, and logging asks for the state.
    old.reset();
    InstallKitHooks();  // the kit's static helpers may run before the facade is next asked for anything
}

}  // namespace Services
