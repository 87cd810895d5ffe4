/*
 * Starts the game and then serves it from one object that survives scene changes. Boot is a
 * coroutine that waits for the services kit under a time limit, picks the chapter and scenario,
 * loads the settings and at last sets the ready flag that RunWhenReady waits for. Scene loads also
 * run as a coroutine, one at a time, guarded by a flag. Settings live in the shared IO::Loaders
 * object: the setters write and save them there, and each reload pushes them to the mixer, the
 * haptics and the player components of the current scene.
 */
#include "core/shell/GlobalManager.h"

#include "core/analytics/AchievementsHub.h"
#include "core/analytics/GameplayEventSenders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/analytics/AppAnalytics.h"
#include "core/io/Loaders.h"
#include "core/shell/HairGameConfig.h"
#include "engine/content/Resources.h"
#include "core/shell/BootKit.h"
#include "core/shell/FadeScreen.h"
#include "core/shell/Platforms.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/io/Log.h"
#include "engine/platform/Application.h"
#include "engine/routine/Wait.h"
#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/RateLimitedAdsService.h"
#include "services_kit/core/Navrok.h"
#include "vr_framework/locomotion/PlayerRotation.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"

namespace Game {

namespace {
using engine::TypeName;

const char* QualityName(GameQualityMode mode) {
    switch (mode) {
        case GameQualityMode::None:
            return "None";
        case GameQualityMode::Low:
            return "Low";
        case GameQualityMode::Main:
            return "Main";
    }
    // Reached only for a value outside the listed modes.
    return "None";
}
}  // namespace

// The kit gives up on its publisher client after its own time-out and then starts with the packaged
// configuration; the boot allows that plus a margin for the kit's remaining start-up frames.
GlobalManager::GlobalManager()
    : kitWaitTimeout(Services::Navrok::SkelvarInitTimeoutSeconds + Services::Navrok::PostInitDelay + 9.0f) {}
GlobalManager::~GlobalManager() = default;

bool GlobalManager::IsReady() {
    const GlobalManager* instance = Instance();
    return instance && instance->_isReady;
}

bool GlobalManager::IsRemoteConfigLoaded() {
    IBootKit& kit = BootKit::Current();
    // The order matters: the configuration may be asked for only once the kit is initialized.
    return kit.Initialized() && kit.GameConfig() != nullptr;
}

// Never returns null, so callers can dereference the result directly, as LoadCorrectScenario does.
// Until the kit holds a configuration, all callers share one default object.
std::shared_ptr<HairGameConfig> GlobalManager::RemoteConfig() const {
    IBootKit& kit = BootKit::Current();
    if (kit.Initialized())
        if (auto config = kit.GameConfig()) return config;
    static const auto defaults = std::make_shared<HairGameConfig>();
    return defaults;
}

std::shared_ptr<Chapters> GlobalManager::GetChapters() {
    // A null result is not remembered as final; the next call tries to load again.
    if (!_chapters) _chapters = engine::Resources::Load<Chapters>(Chapters::ResourceName);
    return _chapters;
}

void GlobalManager::LoadCorrectScenario(const Chapter& chapter) {
    _scenarios.LoadCorrectScenario(chapter, RemoteConfig()->levelDesign);
}

void GlobalManager::LoadChapter(const std::shared_ptr<Chapter>& chapter) {
    if (!chapter) return;
    // The scenario is chosen at once, whereas LoadScene only starts a coroutine, so the choice is
    // in place before the new scene loads.
    LoadCorrectScenario(*chapter);
    LoadScene(chapter->sceneName, false, true);
}

void GlobalManager::OnCreated() {
    if (!Instance()) {
        Singleton<GlobalManager>::OnCreated();
        // Tells the surviving manager from later copies. OnStarted and OnDestroyed test it, so a
        // copy neither boots the game nor touches the subscriptions.
        _registered = true;
        // Detached first, so that the manager is a root object when it is marked to survive scene
        // loads.
        GetTransform()->SetParent(nullptr);
        engine::Object::DontDestroyOnLoad(GetGameObject());
    } else {
        // The copy that comes with a later scene's content removes itself.
        engine::Object::Destroy(GetGameObject());
    }
    engine::Time::SetTargetFrameRate(targetFrameRate);
    // A mixer built here exposes the two keys that the volume setters use; without them
    // UpdateVolume would only log a warning.
    if (!masterMixer) {
        masterMixer = std::make_shared<engine::AudioMixer>("MasterMixer");
        masterMixer->ExposeVolume(VolumeKeySFX, masterMixer->AddGroup("SFX"));
        masterMixer->ExposeVolume(VolumeKeyMusic, masterMixer->AddGroup("Music"));
    }
}

void GlobalManager::OnStarted() {
    if (_registered) StartCoroutine(Boot());
}

void GlobalManager::OnDestroyed() {
    if (_registered) {
        // These events are not owned by the manager and their handlers capture this, so they have
        // to be removed before it goes.
        IO::Loaders::OnSettingsChanged.Unsubscribe(_settingsSubscription);
        engine::SceneManager::OnActiveSceneChanged().Unsubscribe(_sceneSubscription);
        _qualityUpdate.Kill();
    }
    Singleton<GlobalManager>::OnDestroyed();
}

// Waits for the parsed configuration if needConfig is set, otherwise just for the kit to be
// initialized. Readiness is tested before the deadline, so a kit that becomes ready at the last
// moment still counts. A time-out does not fail the boot: it sets _kitTimedOut, which makes Boot
// skip its later waits.
engine::Routine GlobalManager::WaitForKit(bool needConfig) {
    // Unscaled time keeps the limit in real seconds even while the pause slows scaled time.
    const float deadline = engine::Time::UnscaledTime() + kitWaitTimeout;
    while (!(needConfig ? IsRemoteConfigLoaded() : BootKit::Current().Initialized())) {
        if (engine::Time::UnscaledTime() >= deadline) {
            if (!_kitTimedOut)
                engine::Log::Warning("GlobalManager. The services kit is not ready after " +
                                     std::to_string(static_cast<int>(kitWaitTimeout)) +
                                     " s; booting with the default configuration");
            _kitTimedOut = true;
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine GlobalManager::WaitForAds() {
    const float deadline = engine::Time::UnscaledTime() + adsWaitTimeout;
    while (engine::Time::UnscaledTime() < deadline) {
        auto ads = BootKit::Current().Ads();
        // A missing ads facade ends the wait at once, as there is nothing to wait for. Running
        // into the time limit ends it too, without a message.
        if (!ads || ads->IsInitialized()) co_return;
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine GlobalManager::Boot() {
    SetIsPaused(false);
    Lumbrix::Analytics::AppAnalytics::Initialize();
    // Choosing the scenario below reads the level design from the remote configuration, so this
    // wait comes first. After a time-out, RemoteConfig supplies the defaults instead.
    co_await WaitForKit(true);
    _isXRManagerReady = true;  // no XR managers to set up in this edition
    SetCurrentGameQualityMode(GameQualityMode::Main);
    co_await AchievementsHub::AchievementReferences();
    // Scene changes before this point do not reach HandleSceneChange.
    _sceneSubscription = engine::SceneManager::OnActiveSceneChanged().Subscribe(
            [this](engine::Scene* current, engine::Scene* next) { HandleSceneChange(current, next); });
    co_await engine::Wait::NextFrame();
    if (auto chapters = GetChapters()) SetCurrentChapter(chapters->GetChapter(ChapterId::Barbershop));
    if (const auto chapter = CurrentChapter()) {
        LoadCorrectScenario(*chapter);
        if (const auto& scenario = CurrentScenario())
            engine::Log::Info("GlobalManager. Current scenario: " + scenario->id + " (level " +
                              std::to_string(scenario->ScenarioIndex()) + ")");
    } else {
        engine::Log::Warning("GlobalManager. No Barbershop chapter in GameChapters; no scenario is chosen");
    }
    // LoadIO applies the settings itself, so this boot step does not depend on the event being
    // raised.
    _settingsSubscription = IO::Loaders::OnSettingsChanged.Subscribe([this] { OnSettingsChanged(); });
    LoadIO();
    // The headset relays: the stub wrapper never raises these, so the pause never changes through them.
    _platformEventWrapper->OnHMDMounted.Subscribe([this](bool flag) { OnHMDMountedCallback(flag); });
    _platformEventWrapper->OnGameFocus.Subscribe([this](bool flag) { OnGameFocusCallback(flag); });
    // A loaded configuration already implies an initialized kit, so this normally returns at once.
    // After a time-out both waits are skipped, so that a missing kit does not hold up the boot
    // again.
    if (!_kitTimedOut) co_await WaitForKit(false);
    // Adjusted too early, the limiter would not exist yet and keep its start-up stamps.
    if (!_kitTimedOut) co_await WaitForAds();
    PatchNavrok();
    IBootKit& kit = BootKit::Current();
    engine::Log::Info("RemoteConfig version: " +
                      (kit.Initialized() ? kit.CurrentConfigVersion() : std::string("not_ready")));
    if (!Platforms::Initialized()) Platforms::Initialize();
    // Set after the settings, scenario and ads steps, so actions held by RunWhenReady find all of
    // them finished.
    _isReady = true;
    engine::Log::Info("GlobalManager. Ready");
    Lumbrix::Analytics::AppStartAnalytics::TrackAppStartEvent();
}

void GlobalManager::RunWhenReady(std::function<void()> action) {
    if (!action) return;
    // When the manager is ready the action runs inside this call, otherwise in a later frame from
    // a coroutine. Callers must cope with both.
    if (_isReady) {
        action();
        return;
    }
    StartCoroutine(RunWhenReadyRoutine(std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller has returned.
engine::Routine GlobalManager::RunWhenReadyRoutine(std::function<void()> action) {
    co_await engine::Wait::Until([this] { return _isReady; });
    action();
}

void GlobalManager::LoadScene(const std::string& sceneName, bool asyncLoad, bool fadeOut) {
    // A request made while another load is running is dropped, not queued.
    if (_sceneLoadRunning) return;
    _sceneLoadRunning = true;
    _sceneLoadRoutine = StartCoroutine(LoadSceneRoutine(sceneName, asyncLoad, fadeOut));
    // If no coroutine was started, nothing else would clear the flag and each later load would be
    // refused.
    if (!_sceneLoadRoutine) _sceneLoadRunning = false;
}

void GlobalManager::LoadMenu() { LoadScene("Scene_Menu", false, true); }

engine::Routine GlobalManager::LoadSceneRoutine(std::string sceneName, bool asyncLoad, bool fadeOut) {
    co_await engine::Wait::NextFrame();
    _isLoadingGame = true;
    // The pointer is null when no fade was asked for or no FadeScreen exists; the load then goes
    // ahead without a cover or a wait. With the default times the wait is 0.5 + 0.1 = 0.6 s.
    if (FadeScreen* fade = fadeOut ? FadeScreen::Instance() : nullptr) {
        fade->FadeIn(fade->fadeInTime, 0.0f);
        // The load starts before a default 0.75 s cover has finished.
        co_await engine::Wait::Seconds(fade->FadeOutTime() + 0.1f);
    }
    // The routines return no value, so the background load reports a failure through this member.
    // It is reset here to keep an earlier failure from counting again.
    _sceneLoadFailed = false;
    if (asyncLoad) {
        co_await BackgroundLoadSceneRoutine(sceneName);
    } else if (!engine::SceneManager::LoadScene(sceneName)) {
        engine::Log::Error("GlobalManager. Could not load scene " + sceneName + "; staying in the current scene");
        _sceneLoadFailed = true;
    }
    // A failed load keeps the current scene: uncover it again.
    if (_sceneLoadFailed && fadeOut)
        if (FadeScreen* fade = FadeScreen::Instance()) fade->FadeOut();
    // Cleared after success and failure alike, so that the next load request is accepted.
    _sceneLoadRunning = false;
    _isLoadingGame = false;
}

// Loads with activation held back, then allows it once progress has reached 0.9 and
// _canSwitchScene is set. Until then the loop polls once per frame and the current scene stays
// active.
engine::Routine GlobalManager::BackgroundLoadSceneRoutine(std::string sceneName) {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::Frames(5);
    _asyncSceneLoadOperation = engine::SceneManager::LoadSceneAsync(sceneName);
    _asyncSceneLoadOperation->SetAllowSceneActivation(false);
    engine::Log::Info("GlobalManager. Loading scene " + sceneName + " in the background");
    while (true) {
        // Tested before the progress, so a failed load leaves the loop without waiting for
        // permission to switch.
        if (_asyncSceneLoadOperation->IsDone()) {
            if (_asyncSceneLoadOperation->Failed()) {
                engine::Log::Error("GlobalManager. Could not load scene " + sceneName + ": " +
                                   _asyncSceneLoadOperation->Error());
                _sceneLoadFailed = true;
            }
            _asyncSceneLoadOperation.reset();
            _sceneLoadRunning = false;
            co_return;
        }
        if (_asyncSceneLoadOperation->Progress() >= 0.9f && _canSwitchScene)
            _asyncSceneLoadOperation->SetAllowSceneActivation(true);
        co_await engine::Wait::NextFrame();
    }
}

void GlobalManager::HandleSceneChange(engine::Scene*, engine::Scene* next) {
    // The player components are looked up in the loaded scenes, so the settings must be applied
    // again to those of the new scene.
    LoadIO();
    // Drops all pause listeners, so objects that survive the change have to subscribe again.
    _onGamePaused.Clear();
    _isXRManagerReady = true;
    if (next) engine::Log::Info("GlobalManager. Active scene: " + next->Name());
}

void GlobalManager::LoadIO() {
    IO::Loaders::Load();
    OnSettingsChanged();
}

void GlobalManager::OnSettingsChanged() {
    // Expects the settings object to exist already; LoadIO calls Load first for this reason.
    const auto& settings = *IO::Loaders::settings;
    SetSFXVolume(settings.sfxOn ? 1.0f : 0.0f);
    SetMusicVolume(settings.musicOn ? 1.0f : 0.0f);
    // The haptics service is optional and is skipped when there is none.
    if (auto haptics = engine::Application::Services().haptics) haptics->SetEnabled(settings.hapticOn);
    SetPlayerRotation();
    SetTopControls();
}

void GlobalManager::SetPlayerRotation() {
    // A scene without this component is simply skipped; the setting is applied when a later scene
    // triggers LoadIO.
    if (auto* rotation = engine::Object::FindObjectOfType<Voq::PlayerRotation>())
        rotation->RotationType =
                IO::Loaders::settings->snapRotate ? Voq::RotationMechanic::Snap : Voq::RotationMechanic::Smooth;
}

void GlobalManager::SetTopControls() {
    // One setting governs both stick turning and smooth walking, so the two are switched together.
    const bool allow = IO::Loaders::settings->extraControls;
    if (auto* rotation = engine::Object::FindObjectOfType<Voq::PlayerRotation>()) rotation->AllowInput = allow;
    if (auto* locomotion = engine::Object::FindObjectOfType<Voq::SmoothLocomotion>()) locomotion->AllowInput = allow;
}

bool GlobalManager::SoundsActive() const { return IO::Loaders::settings->sfxOn; }
void GlobalManager::SetSoundsActive(bool value) {
    IO::Loaders::settings->sfxOn = value;
    IO::Loaders::SaveSettings();
    Lumbrix::Analytics::SwitchSoundsStateAnalytics::TrackEvent(value);
    // The mixer is set directly here, so the change is heard without a reload of the settings.
    UpdateVolume(VolumeKeySFX, value ? 1.0f : 0.0f);
}

bool GlobalManager::MusicActive() const { return IO::Loaders::settings->musicOn; }
void GlobalManager::SetMusicActive(bool value) {
    IO::Loaders::settings->musicOn = value;
    IO::Loaders::SaveSettings();
    Lumbrix::Analytics::SwitchMusicStateAnalytics::TrackEvent(value);
    UpdateVolume(VolumeKeyMusic, value ? 1.0f : 0.0f);
}

// Stores, saves and reports the choice but leaves the mixer alone; SetMusic changes the volume
// itself after calling this.
void GlobalManager::EnableMusic(bool flag) {
    IO::Loaders::settings->musicOn = flag;
    IO::Loaders::SaveSettings();
    Lumbrix::Analytics::SwitchMusicStateAnalytics::TrackEvent(flag);
}

void GlobalManager::SetMusic() {
    const bool flag = !IO::Loaders::settings->musicOn;
    EnableMusic(flag);
    UpdateVolume(VolumeKeyMusic, flag ? 1.0f : 0.0f);
}

bool GlobalManager::HapticActive() const { return IO::Loaders::settings->hapticOn; }
void GlobalManager::SetHapticActive(bool value) {
    // Only stored and saved here; the haptics service receives the value in OnSettingsChanged.
    IO::Loaders::settings->hapticOn = value;
    IO::Loaders::SaveSettings();
}

bool GlobalManager::ChairHeightControlActive() const { return IO::Loaders::settings->chairControlOn; }
void GlobalManager::SetChairHeightControlActive(bool value) {
    IO::Loaders::settings->chairControlOn = value;
    IO::Loaders::SaveSettings();
}

bool GlobalManager::LocomotionActive() const { return IO::Loaders::settings->extraControls; }
void GlobalManager::SetLocomotionActive(bool value) {
    IO::Loaders::settings->extraControls = value;
    IO::Loaders::SaveSettings();
    // Reads the new value back from the shared settings, so it has to follow the assignment above.
    SetTopControls();
    Lumbrix::Analytics::SwitchLocomotionStateAnalytics::TrackEvent(value);
}

bool GlobalManager::SnapRotation() const { return IO::Loaders::settings->snapRotate; }
void GlobalManager::SetSnapRotation(bool value) {
    IO::Loaders::settings->snapRotate = value;
    IO::Loaders::SaveSettings();
    // Takes the rotation type from the shared settings, which must therefore be written first.
    SetPlayerRotation();
    Lumbrix::Analytics::PlayerRotationAnalytics::TrackSelectRotationTypeEvent(value);
}

std::string GlobalManager::CurrentLanguageCode() const { return IO::Loaders::settings->language; }
void GlobalManager::SetCurrentLanguageCode(const std::string& value) {
    IO::Loaders::settings->language = value;
    IO::Loaders::SaveSettings();
}

float GlobalManager::GetVolume(float rawPerc) {
    // NaN is replaced before clamping because comparisons with it are false, so std::clamp would
    // let it through.
    const float p = std::clamp(std::isnan(rawPerc) ? 0.0f : rawPerc, 0.0f, 1.0f);
    // The 0.001 keeps the logarithm finite at zero, and the factor 0.999 makes full volume come
    // out as exactly ln 1 = 0. With the natural logarithm, 1 gives 0, 0.5 gives about -13.8 and 0
    // about -138.2.
    return 20.0f * std::log(p * 0.999f + 0.001f);
}

void GlobalManager::UpdateVolume(std::string_view key, float perc) {
    float current = 0.0f;
    // GetFloat serves only to test that the key is exposed; the value it reads is not used.
    if (masterMixer && masterMixer->GetFloat(key, current)) {
        masterMixer->SetFloat(key, GetVolume(perc));
        return;
    }
    engine::Log::Warning("WARNING: Mixer " + (masterMixer ? masterMixer->Name() : std::string("null")) +
                         " missing key: " + std::string(key));
}

void GlobalManager::SetIsPaused(bool paused) {
    // Repeated values stop here, so listeners are called only when the state changes.
    if (paused == _isPaused) return;
    _isPaused = paused;
    // Scaled time is slowed rather than stopped: one scaled second takes 1000 real ones. The flag
    // and the time scale are both set before the listeners run, so they see the new state.
    engine::Time::SetTimeScale(paused ? 0.001f : 1.0f);
    _onGamePaused.Invoke(paused);
}

// The game runs only while the headset is mounted and the input has focus. Losing either one
// pauses it, and it resumes once both are back: if both were lost, regaining focus alone leaves it
// paused.
void GlobalManager::CheckIfPauseNeeded() {
    if (_isHMDMounted && _hasInputFocus) {
        if (_isPaused) SetIsPaused(false);
    } else if (!_isPaused) {
        SetIsPaused(true);
    }
}

void GlobalManager::OnHMDMountedCallback(bool flag) {
    _isHMDMounted = flag;
    CheckIfPauseNeeded();
}

void GlobalManager::OnGameFocusCallback(bool flag) {
    _hasInputFocus = flag;
    CheckIfPauseNeeded();
}

void GlobalManager::SetCurrentGameQualityMode(GameQualityMode mode) {
    if (mode == _gameQualityMode) return;
    _gameQualityMode = mode;
    // Cancels an update that is still pending, so quick changes end in one update. If Low is
    // followed 0.2 s later by Main, a single update runs 0.5 s after the second call and reads
    // Main from the field.
    _qualityUpdate.Kill();
    _qualityUpdate = engine::Tween::DelayedCall(0.5f, [this] { UpdateQualityProfile(); }).SetLink(this);
}

void GlobalManager::UpdateQualityProfile() {
    engine::Log::Info(std::string("UpdateQualityProfile to ") + QualityName(_gameQualityMode));
    // Quality levels count from one below the mode values, so a mode of value 2 corresponds to
    // level 1. The level is set only when it differs.
    if (engine::Application::QualityLevel() + 1 != static_cast<int>(_gameQualityMode))
        engine::Application::SetQualityLevel(QualityProfileIndex());
}

void GlobalManager::PatchNavrok() {
    // A standard exception from the ads code is logged here and goes no further, so Boot can still
    // reach its ready flag.
    try {
        auto adsService = BootKit::Current().Ads();
        if (!adsService) {
            engine::Log::Warning("PatchNavrok. Navrok.Ads is null");
            return;
        }
        auto item = adsService->Container().GetItem();
        std::shared_ptr<Services::Ads::RateLimitedAdsService> rateLimited;
        if (item) {
            // The container hands out a more general type, and the cast gives null when the item
            // is of another class.
            rateLimited = std::dynamic_pointer_cast<Services::Ads::RateLimitedAdsService>(item);
            if (!rateLimited) {
                // typeid applied to a reference to a polymorphic object yields its actual class,
                // which is what the warning should name.
                const auto& object = *item;
                engine::Log::Warning("PatchNavrok. rateLimitedAdsService has undefined type: " +
                                     TypeName(typeid(object)));
            }
        }
        // Also reached after the type warning above, so an item of the wrong class logs two
        // messages.
        if (!rateLimited) {
            engine::Log::Warning("PatchNavrok. rateLimitedAdsService is null");
            return;
        }
        // Moves both stamps far into the past. Measured from -9999, at 30 s of running time 10029
        // s have gone by since the last ad.
        rateLimited->SetLastInterstitialPerformedAt(-9999.0f);
        rateLimited->SetLastRewardedPerformedAt(-9999.0f);
        engine::Log::Info("PatchNavrok. last performed fields were reset");
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

}  // namespace Game
