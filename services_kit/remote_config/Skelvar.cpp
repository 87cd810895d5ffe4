/*
 * Runs the publisher client's start-up, event sending and saved settings on one process-wide
 * state. Init loads the save file and creates the component that hosts the coroutines; InitRoutine
 * then waits for the advertising id and the remote configuration, starts the platform client and
 * sets the state to Initialized. Events pass through SkelvarPlatformManager::SendEvent, which
 * drops them before that state, while attribution and conversion data wait for it. After that,
 * PingRoutine reports frame rates, and the component's callbacks forward logged exceptions and
 * begin a new session after a long absence.
 */
#include "services_kit/remote_config/Skelvar.h"

#include "services_kit/analytics/KitEvents.h"
#include "services_kit/base/AppStoreService.h"
#include "services_kit/base/ILoggerService.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/NavrokKit.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

#include "engine/content/JsonMapper.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/routine/Wait.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace Services::RemoteConfig {
namespace {
int64_t NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch()).count();
}
std::string ActiveSceneName() {
    auto* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->Name() : "";
}
// A missing key gives "Unknown"; a key present with empty text gives that empty text.
std::string Lookup(const std::map<std::string, std::string>& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() ? "Unknown" : it->second;
}
}  // namespace

std::string SkelvarConfig::gameId() { return NavrokKit::CurrentAppMarketConfig().skelvarGameId; }

// Built on first use, so callers do not depend on the order in which static objects are
// initialised.
Skelvar::StaticState& Skelvar::State_() {
    static StaticState state;
    return state;
}

// Failures are logged and not passed on, so InitRoutine still reaches Initialized when the client
// cannot start.
void SkelvarPlatformManager::Init(const std::string& appToken, const std::string& gameId) {
    try {
        auto cls = NavrokPlatform::SkelvarClass();
        // A missing class is raised as an exception so that it ends in the same logging path as a
        // failing call.
        if (!cls) throw std::runtime_error("java.lang.ClassNotFoundException: com.skelvar.Skelvar");
        cls->Init(appToken, gameId);
    } catch (...) {
        NavrokKit::Logger()->LogError(Skelvar::LoggerOrigin, "Failure while starting the publisher client",
                                      std::current_exception());
    }
}

void SkelvarPlatformManager::SendEvent(const std::string& eventName, int level, int stage, const std::string& context,
                                       const std::string& appVersion, const std::string& device,
                                       const std::string& deviceId, const std::string& deviceIDFA,
                                       const std::string& deviceOS, const std::string& fps) {
    // Events raised before InitRoutine has finished are dropped, not queued. Code that must not
    // lose its event has to wait for Initialized first, as the attribution and conversion routines
    // do.
    if (Skelvar::CurrentState() != Skelvar::State::Initialized) return;
    try {
        auto cls = NavrokPlatform::SkelvarClass();
        if (!cls) throw std::runtime_error("java.lang.ClassNotFoundException: com.skelvar.Skelvar");
        // Source and campaign are read at the moment of sending, so an event carries whatever
        // attribution is in force then.
        cls->SendEvent(eventName, level, stage, context, appVersion, device, deviceId, deviceIDFA, deviceOS, fps,
                       Skelvar::source(), Skelvar::campaign());
    } catch (...) {
        NavrokKit::Logger()->LogError(Skelvar::LoggerOrigin, "Failure while sending event " + eventName,
                                      std::current_exception());
    }
}

Skelvar::State Skelvar::CurrentState() { return State_().state; }
const RemoteGameConfig& Skelvar::remoteConfig() { return State_().remoteConfig; }
std::optional<std::string> Skelvar::remoteConfigJson() { return State_().remoteConfigJson; }
bool Skelvar::debugDevice() { return State_().debugDevice; }
bool Skelvar::mediationDebugger() { return State_().mediationDebugger; }
bool Skelvar::isLocalConfig() { return State_().isLocalConfig; }
std::string Skelvar::appVersion() { return State_().appVersion; }
std::string Skelvar::deviceId() { return State_().deviceId; }
std::string Skelvar::deviceIDFA() { return State_().deviceIDFA; }
std::string Skelvar::source() { return State_().source; }
std::string Skelvar::campaign() { return State_().campaign; }
const SkelvarSavedSettings& Skelvar::savedSettings() { return State_().saved; }
Skelvar* Skelvar::instance() { return State_().instance; }
std::string Skelvar::ApplicationVersion() { return engine::Application::Version(); }

std::string Skelvar::appToken() {
    // The environment variable wins only when it is set and not empty; otherwise the token from
    // the settings is used.
    if (const char* env = std::getenv("SKELVAR_APP_TOKEN"); env && *env) return env;
    return NavrokKit::Settings().endpoints.bearerToken;
}

// Replaces the configuration and both debug flags outright, but the last two arguments only add:
// without a JSON text the earlier text stays, and a false local flag does not clear one set
// before.
void Skelvar::ApplyDocument(const RemoteGameConfig& config, bool debug, bool mediationDebuggerFlag,
                            std::optional<std::string> gameConfigJson, bool local) {
    auto& s = State_();
    s.remoteConfig = config;
    s.debugDevice = debug;
    s.mediationDebugger = mediationDebuggerFlag;
    if (local) s.isLocalConfig = true;
    if (gameConfigJson) s.remoteConfigJson = std::move(gameConfigJson);
}

void Skelvar::Save() {
    auto& s = State_();
    // Callers such as SetUserSource can save before Init has set the path, so it is worked out
    // here when still empty.
    if (s.savePath.empty()) s.savePath = (engine::DataFolder::Path() / SaveFileName).string();
    std::string error;
    // A failed write is only logged; the settings in memory stay as they are and the next Save
    // writes them all again.
    if (!engine::Files::WriteAllTextAtomic(s.savePath, engine::ToJson(s.saved), &error))
        engine::Log::Error("Setting save exception: " + error);
}

// Does the synchronous part of the start-up. The settings must be loaded before the component and
// InitRoutine exist, because the routine reads the saved versions and may save over the file.
void Skelvar::Init() {
    auto& s = State_();
    s.state = State::Initializing;
    s.savePath = (engine::DataFolder::Path() / SaveFileName).string();
    auto* object = engine::GameObject::Create("[Skelvar]");
    // The object hosts the long-running coroutines, so it has to outlive scene changes.
    engine::Object::DontDestroyOnLoad(object);

    s.saved = SkelvarSavedSettings{};
    if (engine::Files::Exists(s.savePath)) {
        // Read into a separate object, so that a document failing halfway leaves the defaults in
        // s.saved untouched.
        SkelvarSavedSettings loaded;
        std::string error;
        auto text = engine::Files::ReadAllText(s.savePath, &error);
        engine::JsonReadResult read;
        if (text) read = engine::FromJson(*text, loaded);
        if (read) {
            s.saved = loaded;
        } else {
            engine::Log::Error("Skelvar save file was invalid!");
            // Kept aside rather than overwritten by the first save below, so what it held can still be looked at.
            if (text) {
                error = read.error;
                if (auto aside = engine::Files::MoveAside(s.savePath, &error))
                    error += "; kept aside as " + aside->string();
            }
            engine::Log::Warning("Settings file " + s.savePath + " is unusable (" + error + "); using the defaults");
        }
    }
    s.appVersion = engine::Application::Version();
    s.device = engine::Application::DeviceModel();
    // The identifier is asked for once and then kept in the save file, so later starts go on using
    // the same id even if the platform would report another.
    if (s.saved.deviceId.empty()) {
        s.saved.deviceId = engine::Application::DeviceUniqueIdentifier();
        Save();
    }
    s.deviceId = s.saved.deviceId;
    s.source = s.saved.source;
    s.campaign = s.saved.campaign;
    s.deviceOS = engine::Application::OperatingSystem();
    // The instance must be set before the routine starts, as InitRoutine starts further coroutines
    // on it.
    s.instance = object->AddComponent<Skelvar>();
    s.instance->StartCoroutine(InitRoutine());
}

// Starts the platform's look-up and then polls it once per frame. Success, an exception and the
// time-out all end in a normal return, so InitRoutine goes on in each case; without a result
// deviceIDFA keeps its earlier value.
engine::Routine Skelvar::CheckIdfa() {
    auto cls = NavrokPlatform::SkelvarClass();
    const float start = engine::Time::RealtimeSinceStartup();
    try {
        if (!cls) throw std::runtime_error("java.lang.ClassNotFoundException: com.skelvar.Skelvar");
        cls->DetermineAdvertisingInfo();
    } catch (...) {
        NavrokKit::Logger()->LogError(LoggerOrigin, "Failure while asking for the advertising id",
                                      std::current_exception());
        co_return;
    }
    while (true) {
        co_await engine::Wait::NextFrame();
        // Declared outside the try block because the decision to stop or poll again is taken after
        // it.
        bool running = false;
        try {
            running = cls->CheckIdfa();
            // The id is read only once the look-up reports that it is no longer running.
            if (!running) State_().deviceIDFA = cls->IDFA();
        } catch (...) {
            NavrokKit::Logger()->LogError(LoggerOrigin, "Failure while reading the advertising id",
                                          std::current_exception());
            co_return;
        }
        if (!running) co_return;
        // The look-up has no end of its own on some devices; the start-up must not hang on it.
        if (engine::Time::RealtimeSinceStartup() - start >= IdfaTimeoutSeconds) {
            NavrokKit::Logger()->LogWarning(LoggerOrigin,
                                            "Advertising id not available after 10 s, going on without it");
            co_return;
        }
    }
}

// The order matters: the advertising id comes first so that later events can carry it, then the
// configuration version, which goes into each event as appVersion, and only then the client and
// the first event.
engine::Routine Skelvar::InitRoutine() {
    auto& s = State_();
    co_await CheckIdfa();
    const std::string applicationVersion = engine::Application::Version();
    // True only when a configuration was loaded before, under a different application version. A
    // saved "1.0" with "1.1" running gives true; an empty saved version, as on a first start,
    // gives false.
    const bool firstConfigLoaded =
            !s.saved.remoteConfigLoadedVersion.empty() && s.saved.remoteConfigLoadedVersion != applicationVersion;
    s.instance->StartCoroutine(SkelvarRemoteConfig::RemoteConfigRoutine(firstConfigLoaded));

    const float start = engine::Time::RealtimeSinceStartup();
    // Polls every 0.1 s up to the limit. Leaving on the time-out does not stop RemoteConfigRoutine
    // here, so the configuration may still arrive after the start-up has gone on.
    while (!SkelvarRemoteConfig::initialized()) {
        if (engine::Time::RealtimeSinceStartup() - start >= RemoteConfigTimeoutSeconds) {
            NavrokKit::Logger()->LogWarning(
                    LoggerOrigin, "Remote config not ready after 15 s, going on with the local copy or the defaults");
            break;
        }
        co_await engine::Wait::Seconds(0.1f);
    }
    // From here on events report the configuration's version in place of the application's, unless
    // no configuration version is known.
    if (!SkelvarRemoteConfig::version().empty()) s.appVersion = SkelvarRemoteConfig::version();
    // An empty saved version means there is nothing to compare with, so a first start sends no
    // update event. With "5" saved and "6" now in force, the event carries "5", the version being
    // left, so this has to run before the saved value is overwritten below.
    if (!s.saved.lastRemoteConfigVersion.empty() && s.saved.lastRemoteConfigVersion != s.appVersion)
        if (auto analytics = NavrokKit::Analytics())
            analytics->TrackEvent(
                    std::make_shared<Analytics::Events::AppConfigUpdateEvent>(s.saved.lastRemoteConfigVersion));
    s.saved.lastRemoteConfigVersion = s.appVersion;
    Save();
    SkelvarPlatformManager::Init(appToken(), SkelvarConfig::gameId());
    // Must come before app_start, which would otherwise be dropped. It also releases the routines
    // that wait for this state.
    s.state = State::Initialized;
    SendEvent("app_start", "");
    s.instance->StartCoroutine(PingRoutine());
}

// Takes a frame-rate sample about once a second and sends the collected samples when a level
// starts or ends, or on the 20th tick. The sample of the sending tick is added after the list is
// cleared, so with no level change the first ping holds 19 samples and the following ones 20.
engine::Routine Skelvar::PingRoutine() {
    auto& s = State_();
    float t0 = engine::Time::UnscaledTime();
    int ticks = 0;
    bool prevLevel = s.levelStarted;
    std::vector<int> samples;
    s.framesCountFPS = 0;
    co_await engine::Wait::RealSeconds(1.0f);
    while (true) {
        ++ticks;
        const float now = engine::Time::UnscaledTime();
        const float elapsed = now - t0;
        // Dividing by the time really elapsed corrects for late wake-ups: 60 frames in 1.5 s give
        // 40. If no time has passed the result is 0 instead of a division by zero.
        const int fps = elapsed > 0 ? static_cast<int>(static_cast<float>(s.framesCountFPS) / elapsed) : 0;
        t0 = now;
        s.framesCountFPS = 0;
        if (s.levelStarted != prevLevel || ticks >= 20) {
            std::string text = "[";
            for (size_t i = 0; i < samples.size(); ++i) {
                if (i) text += ',';
                text += std::to_string(samples[i]);
            }
            text += "]";
            // The samples were gathered before any change seen in this tick, so the earlier level
            // state decides the label; samples from outside a level are sent as level 0, stage 0.
            const int level = prevLevel ? s.saved.level : 0;
            const int stage = prevLevel ? s.saved.stage : 0;
            SendFPSEvent("ping", level, stage, text);
            samples.clear();
            ticks = 0;
        }
        // A tick in which the level state changed mixes frames from both sides, so its sample is
        // left out.
        if (s.levelStarted == prevLevel) samples.push_back(fps);
        prevLevel = s.levelStarted;
        co_await engine::Wait::RealSeconds(1.0f);
    }
}

// For events that name no level: uses the last level and stage started, which stay in the saved
// settings after a level ends and across restarts.
void Skelvar::SendEvent(const std::string& name, const std::string& context) {
    auto& s = State_();
    SkelvarPlatformManager::SendEvent(name, s.saved.level, s.saved.stage, context, s.appVersion, s.device, s.deviceId,
                                      s.deviceIDFA, s.deviceOS, "");
}
void Skelvar::SendEvent(const std::string& name, int level, int stage, const std::string& context) {
    auto& s = State_();
    SkelvarPlatformManager::SendEvent(name, level, stage, context, s.appVersion, s.device, s.deviceId, s.deviceIDFA,
                                      s.deviceOS, "");
}
// Frame rates travel in their own argument, so the context stays empty here; the other two senders
// leave the frame-rate text empty instead.
void Skelvar::SendFPSEvent(const std::string& name, int level, int stage, const std::string& fps) {
    auto& s = State_();
    SkelvarPlatformManager::SendEvent(name, level, stage, "", s.appVersion, s.device, s.deviceId, s.deviceIDFA,
                                      s.deviceOS, fps);
}
// Records the level before sending, so that later events without a level of their own refer to it.
// PingRoutine notices the levelStarted flag on its next tick.
void Skelvar::LevelStart(int level) {
    State_().saved.level = level;
    Save();
    State_().levelStarted = true;
    SendEvent("level_start", level, 0, "");
}
// Clears only the running flag; the saved level stays, so currency events sent between levels
// still name the last one started.
void Skelvar::LevelComplete(int level, const std::string& context) {
    State_().levelStarted = false;
    SendEvent("level_complete", level, 0, context);
}
void Skelvar::LevelFail(int level, const std::string& context) {
    State_().levelStarted = false;
    SendEvent("level_fail", level, 0, context);
}
// Saves the stage alone; the level argument goes into the event, while the saved level is left to
// LevelStart.
void Skelvar::StageStart(int level, int stage) {
    State_().saved.stage = stage;
    Save();
    State_().stageStarted = true;
    SendEvent("stage_start", level, stage, "");
}
void Skelvar::StageComplete(int level, int stage, const std::string& context) {
    State_().stageStarted = false;
    SendEvent("stage_complete", level, stage, context);
}
void Skelvar::StageFail(int level, int stage, const std::string& context) {
    State_().stageStarted = false;
    SendEvent("stage_fail", level, stage, context);
}

std::string Skelvar::CurrencyContext(int amount, int total, const std::string& place) {
    engine::Json context = engine::Json::object();
    context["amount"] = amount;
    context["total"] = total;
    context["place"] = place;  // escaped by the writer, so a place text cannot break the object
    // Written on one line without indentation; the replace handler substitutes invalid UTF-8 in
    // the place text, where the default handler would throw.
    return context.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}
void Skelvar::SoftIncome(int amount, int total, const std::string& place) {
    SendEvent("soft_income", CurrencyContext(amount, total, place));
}
void Skelvar::SoftOutcome(int amount, int total, const std::string& place) {
    SendEvent("soft_outcome", CurrencyContext(amount, total, place));
}
void Skelvar::HardIncome(int amount, int total, const std::string& place) {
    SendEvent("hard_income", CurrencyContext(amount, total, place));
}
void Skelvar::HardOutcome(int amount, int total, const std::string& place) {
    SendEvent("hard_outcome", CurrencyContext(amount, total, place));
}

// Expects at least six entries in the order SendAttribution builds them, since the indexes are not
// checked. Waiting for Initialized means Init has already loaded the save file, so the values set
// here are not overwritten by it. The vector is taken by value because the routine outlives its
// caller.
engine::Routine Skelvar::SendAttributionRoutine(std::vector<std::string> v) {
    while (CurrentState() != State::Initialized) co_await engine::Wait::NextFrame();
    auto& s = State_();
    s.source = v[0];
    s.campaign = v[1];
    s.creative = v[2];
    s.tracker = v[3];
    s.externalDeviceId = v[4];
    s.sourceAppId = v[5];
    s.saved.source = v[0];
    s.saved.campaign = v[1];
    s.saved.creative = v[2];
    s.saved.tracker = v[3];
    s.saved.externalDeviceId = v[4];
    s.saved.sourceAppId = v[5];
    try {
        Save();
    } catch (...) {}
}

void Skelvar::SendAttribution(const std::string& source, const std::string& campaign, const std::string& creative,
                              const std::string& trackerToken, const std::string& externalDeviceId,
                              const std::string& adgroup) {
    // The component hosts the routine, so a call made before Init or after the component is
    // destroyed does nothing.
    if (auto* host = instance())
        host->StartCoroutine(
                SendAttributionRoutine({source, campaign, creative, trackerToken, externalDeviceId, adgroup}));
}

engine::Routine Skelvar::SendConversionDataRoutine(std::map<std::string, std::string> data, std::string text) {
    while (CurrentState() != State::Initialized) co_await engine::Wait::NextFrame();
    try {
        auto& s = State_();
        // Sent before the fields below change, so this event still carries the previous source and
        // campaign, whereas conversion_data_saved carries the new ones.
        SendEvent("conversion_data", text);
        // An organic install has no campaign to look up, so all three fields get the same word.
        if (Lookup(data, "af_status") == "Organic") {
            s.source = s.campaign = s.creative = "Organic";
        } else {
            s.source = Lookup(data, "media_source");
            s.campaign = Lookup(data, "campaign");
            s.creative = "Unknown";
            // The first key present wins: with adset "a" and adset_id "7" the creative becomes
            // "a". With none of the three it stays "Unknown".
            for (const char* key : {"af_adset", "adset", "adset_id"})
                if (data.count(key)) {
                    s.creative = data.at(key);
                    break;
                }
        }
        s.saved.source = s.source;
        s.saved.campaign = s.campaign;
        s.saved.creative = s.creative;
        SendEvent("conversion_data_saved", engine::ToJson(s.saved));
    } catch (...) {}
}

void Skelvar::SendConversionData(const std::map<std::string, std::string>& data, const std::string& text) {
    if (auto* host = instance()) host->StartCoroutine(SendConversionDataRoutine(data, text));
}

// Takes effect at once, without waiting for Initialized, and is written to the save file, from
// which Init reads the source again on the next start.
void Skelvar::SetUserSource(const std::string& text) {
    State_().source = text;
    State_().saved.source = text;
    Save();
}

void Skelvar::OverrideLanguage(SkelvarLanguages language) { SkelvarLocalization::OverrideLanguage(language); }

std::string Skelvar::GetLocalizedText(const std::string& key, const std::optional<std::string>& val1,
                                      const std::optional<std::string>& val2, const std::optional<std::string>& val3,
                                      const std::optional<std::string>& val4, const std::optional<std::string>& val5) {
    return SkelvarLocalization::GetLocalizedText(key, val1, val2, val3, val4, val5);
}

// Returns -1 for a failed request, a status other than 200, a body that is not a JSON object, or a
// ts_int that is missing or not an integer.
int Skelvar::GetServerTime() {
    int ts = -1;
    engine::WebRequest request(NavrokKit::Settings().endpoints.infoUrl);
    request.SetRequestHeader("Authorization", "Bearer " + appToken());
    request.SetTimeout(3.0);
    request.Send();
    // Blocks the caller, as the call is synchronous by contract; bounded by the 3 s time-out.
    while (!request.IsDone()) {
        engine::WebRequest::PumpCompleted();
        if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (request.Result() == engine::WebRequestResult::Success && request.ResponseCode() == 200) {
        engine::Json json;
        std::string error;
        if (!engine::TryParseJson(request.Text(), json, error) || !json.is_object()) {
            engine::Log::Error("Error parsing server response: " + error);
            return -1;
        }
        auto it = json.find("ts_int");
        if (it != json.end() && it->is_number_integer()) ts = it->get<int>();
    }
    return ts;
}

// Needs both the component, which is handed to the dialog, and a store service; without either
// nothing is shown.
void Skelvar::ShowRatePopup() {
    if (auto* host = instance())
        if (auto store = NavrokKit::AppStore()) store->ShowRateUsDialog(*host);
}

void Skelvar::SaveFirstRemoteConfigLoaded() {
    // Stores the application's version, not the configuration's, because InitRoutine compares it
    // with the application version on the next start.
    State_().saved.remoteConfigLoadedVersion = engine::Application::Version();
    Save();
}

// Counts frames for PingRoutine, which sets the counter back to zero at each sample.
void Skelvar::OnFrame() { ++State_().framesCountFPS; }

void Skelvar::OnEnabled() {
    // The thread that enables the component is taken as the main thread. The listener holds a
    // pointer to this component, so OnDisabled has to remove it before the component goes away.
    _logListener = engine::Log::AddMessageListener(
            [this, mainThread = std::this_thread::get_id()](std::string_view message, std::string_view stack,
                                                            engine::LogType type) {
                // The client is main-thread only; messages logged on other threads are not forwarded.
                if (std::this_thread::get_id() != mainThread) return;
                OnLogMessage(message, stack, static_cast<int>(type));
            });
}

void Skelvar::OnDisabled() {
    if (_logListener) engine::Log::RemoveMessageListener(_logListener);
    // Zero stands for no listener, so a second call removes nothing.
    _logListener = 0;
}

void Skelvar::OnDestroyed() {
    // Compared first so that an older component destroyed late does not clear the pointer to a
    // newer one.
    if (State_().instance == this) State_().instance = nullptr;
}

void Skelvar::OnLogMessage(std::string_view message, std::string_view stackTrace, int type) {
    // Sending can itself fail and log, which may call this listener again; the flag stops that
    // recursion, and it is cleared on the last line after a caught failure too.
    if (type != static_cast<int>(engine::LogType::Exception) || _inLogCallback) return;
    _inLogCallback = true;
    try {
        auto& s = State_();
        const float now = engine::Time::UnscaledTime();
        if (now - s.lastExceptionForwardedAt > 5.0f || engine::Time::UnscaledDeltaTime() < 5.0f) {
            s.lastExceptionForwardedAt = now;
            SkelvarEngineException record{ActiveSceneName(), std::string(message), std::string(stackTrace)};
            SendEvent("engine_exception", engine::ToJson(record));
        }
    } catch (const std::exception& e) {
        // Logged as information, not as an exception, so the type check above would ignore the
        // message.
        engine::Log::Info(e.what());
    }
    _inLogCallback = false;
}

// Losing focus notes the time; regaining it after at least SessionRestartSeconds starts the client
// again and sends a new app_start. A timePause of 0 means no break has been recorded, so the first
// focus after launch does not count as a return.
void Skelvar::OnApplicationFocus(bool hasFocus) {
    auto& s = State_();
    const int64_t now = NowUnixSeconds();
    if (!hasFocus) {
        s.timePause = now;
        return;
    }
    if (s.timePause > 0 && now - s.timePause >= SessionRestartSeconds) {
        SkelvarPlatformManager::Init(appToken(), SkelvarConfig::gameId());
        SendEvent("app_start", "");
    }
}

void Skelvar::OnApplicationPause(bool paused) {
    // Only the start of a pause is noted; the return is judged in OnApplicationFocus from the same
    // timePause.
    if (paused) State_().timePause = NowUnixSeconds();
}

// The state is static and would carry over between tests in one process. Only the fields are set
// back: a component made by Init is forgotten here, not destroyed.
void Skelvar::ResetForTests() {
    auto& s = State_();
    s.state = State::Initial;
    s.instance = nullptr;
    s.saved = {};
    s.savePath.clear();
    s.remoteConfig = {};
    s.remoteConfigJson.reset();
    s.debugDevice = false;
    s.mediationDebugger = false;
    s.isLocalConfig = false;
    s.appVersion = s.device = s.deviceId = s.deviceIDFA = s.deviceOS = "";
    s.source = s.campaign = s.creative = s.tracker = s.externalDeviceId = s.sourceAppId = "";
    s.levelStarted = s.stageStarted = false;
    s.framesCountFPS = 0;
    s.timePause = 0;
    s.trackingPopupStatus.clear();
    s.lastExceptionForwardedAt = -1000.0f;
}

}  // namespace Services::RemoteConfig
