#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/content/ScenarioSelector.h"
#include "core/shell/ICommonAudioPlayer.h"
#include "core/shell/PlatformEventWrapper.h"
#include "core/utils/Singleton.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioMixer;
class Scene;
}  // namespace engine

namespace Game {

struct HairGameConfig;

/// Chosen graphics profile; the engine quality level is the mode minus 1.
enum class GameQualityMode : int { None = 0, Low = 1, Main = 2 };

/// The application shell that lives for the whole run: boots the game behind the start-up logo, gates scene
/// activation, owns settings, volumes, pause and quality, and re-reads the saves on every scene change.
class GlobalManager final : public Quendal::Utils::Singleton<GlobalManager> {
public:
    static constexpr const char* VolumeKeySFX = "VolumeOfSFX";
    static constexpr const char* VolumeKeyMusic = "VolumeOfMusic";

    int targetFrameRate = 30;  ///< frames per second applied when the object is created
    /// Longest wait for the services kit and its configuration (seconds of unscaled time): the kit's own
    /// publisher-client time-out plus a margin (40 s); then the boot goes on with the defaults and a warning.
    float kitWaitTimeout = 40.0f;
    /// Longest wait for the kit's advertisement chain before the rate limiter is adjusted (seconds of unscaled
    /// time); the mediation SDK starts after the kit reports itself initialised.
    float adsWaitTimeout = 5.0f;
    /// Mixer with the exposed volumes; one with both parameters is made when none is given.
    std::shared_ptr<engine::AudioMixer> masterMixer;
    /// The shared interface sound player (a child of the manager, so it lives as long).
    engine::Ref<engine::MonoBehaviour> commonAudioPlayer;

    GlobalManager();
    ~GlobalManager() override;

    /// True when a GlobalManager is registered and ready.
    static bool IsReady();
    /// This instance's readiness.
    bool isReady() const { return _isReady; }
    /// Sets this instance's readiness.
    void SetIsReady(bool ready) { _isReady = ready; }
    /// Runs action now when ready, else once on the first frame that finds this instance ready.
    void RunWhenReady(std::function<void()> action);
    /// The kit holds its configuration (the kit is asked for it only once initialised).
    static bool IsRemoteConfigLoaded();
    /// The game's records of the remote configuration: the kit's shared record once the kit holds one, else (a kit
    /// that timed out) the records' defaults, so readers after readiness always get a record.
    std::shared_ptr<HairGameConfig> RemoteConfig() const;
    /// The chapters asset, loaded from "GameChapters" on first use; null when the resource is missing.
    std::shared_ptr<Chapters> GetChapters();
    /// The chapter being played.
    const std::shared_ptr<Chapter>& CurrentChapter() const { return _scenarios.CurrentChapter(); }
    /// Sets the chapter being played.
    void SetCurrentChapter(std::shared_ptr<Chapter> chapter) { _scenarios.SetCurrentChapter(std::move(chapter)); }
    /// The level being played; null until chosen.
    const std::shared_ptr<Scenario>& CurrentScenario() const { return _scenarios.CurrentScenario(); }
    /// The scenario choice.
    ScenarioSelector& Scenarios() { return _scenarios; }
    /// Re-reads the saves and chooses chapter's current scenario from the remote level order.
    void LoadCorrectScenario(const Chapter& chapter);
    /// Chooses the chapter's scenario, then loads its scene behind a fade (ignored while a load runs).
    void LoadChapter(const std::shared_ptr<Chapter>& chapter);

    /// Starts a load unless one runs (then the call is ignored).
    void LoadScene(const std::string& sceneName, bool asyncLoad, bool fadeOut);
    /// LoadScene("Scene_Menu", false, true).
    void LoadMenu();
    /// The activation gate of background loads.
    bool CanSwitchScene() const { return _canSwitchScene; }
    /// Opens or closes the gate.
    void SetCanSwitchScene(bool can) { _canSwitchScene = can; }
    /// True from the second frame of a load to its end.
    bool IsLoadingGame() const { return _isLoadingGame; }

    /// Reads every save file and applies the settings.
    void LoadIO();
    /// Applies all settings (volumes, haptics, rig options).
    void OnSettingsChanged();
    /// Sound effects on or off: saved, volume applied.
    bool SoundsActive() const;
    void SetSoundsActive(bool value);
    /// Music on or off: saved, volume applied.
    bool MusicActive() const;
    void SetMusicActive(bool value);
    /// Music on or off and saved, without touching the volume; then the music-switch event.
    void EnableMusic(bool flag);
    /// Toggles music: EnableMusic, then the music volume.
    void SetMusic();
    /// Haptics on or off: saved.
    bool HapticActive() const;
    void SetHapticActive(bool value);
    /// The headset chair-height controls on or off: saved.
    bool ChairHeightControlActive() const;
    void SetChairHeightControlActive(bool value);
    /// Headset locomotion and turning input on or off: saved, applied to the rig, reported.
    bool LocomotionActive() const;
    void SetLocomotionActive(bool value);
    /// Snap (true) or smooth turning: saved, applied to the rig, reported.
    bool SnapRotation() const;
    void SetSnapRotation(bool value);
    /// Applies the saved turning mode to the scene's player rotation, when there is one.
    void SetPlayerRotation();
    /// Applies the saved locomotion switch to the scene's player rotation and smooth locomotion inputs.
    void SetTopControls();
    /// Headset runtimes this edition never runs on: always false.
    static bool IsPico() { return false; }
    static bool IsOVR() { return false; }
    static bool IsPicoChina() { return false; }
    static bool IsSteamVR() { return false; }
    /// Chosen language code: saved.
    std::string CurrentLanguageCode() const;
    void SetCurrentLanguageCode(const std::string& value);
    /// Sets the sound-effects volume (0..1).
    void SetSFXVolume(float perc) { UpdateVolume(VolumeKeySFX, perc); }
    /// Sets the music volume (0..1).
    void SetMusicVolume(float perc) { UpdateVolume(VolumeKeyMusic, perc); }
    /// Sets an exposed mixer volume to GetVolume(perc) dB; warns when the mixer lacks the key.
    void UpdateVolume(std::string_view key, float perc);
    /// 20 ln(p 0.999 + 0.001) dB for p = rawPerc clamped to 0..1.
    static float GetVolume(float rawPerc);

    /// Pause state.
    bool IsPaused() const { return _isPaused; }
    /// Pauses (time scale 0.001) or resumes (1); raises OnGamePaused on a change only.
    void SetIsPaused(bool paused);
    /// Raised on every pause change; cleared on every scene change.
    engine::Event<bool>& OnGamePaused() { return _onGamePaused; }

    /// Headset on the head (stays false on the phone).
    bool IsHMDMounted() const { return _isHMDMounted; }
    void SetIsHMDMounted(bool value) { _isHMDMounted = value; }
    /// The application has input focus.
    bool HasInputFocus() const { return _hasInputFocus; }
    void SetHasInputFocus(bool value) { _hasInputFocus = value; }
    /// Set once the XR managers were (trivially) initialised.
    bool IsXRManagerReady() const { return _isXRManagerReady; }
    /// Unpauses when mounted and focused, else pauses.
    void CheckIfPauseNeeded();
    /// Stores the mount state, then CheckIfPauseNeeded.
    void OnHMDMountedCallback(bool flag);
    /// Stores the focus, then CheckIfPauseNeeded.
    void OnGameFocusCallback(bool flag);
    /// Source of the platform's headset events (a stub here).
    PlatformEventWrapper& GetPlatformEventWrapper() { return *_platformEventWrapper; }

    /// Chosen quality profile.
    GameQualityMode CurrentGameQualityMode() const { return _gameQualityMode; }
    /// Changes the profile; a real change schedules one profile update 0.5 s later.
    void SetCurrentGameQualityMode(GameQualityMode mode);
    /// A mode is chosen.
    bool IsGameQualityProfileLoaded() const { return _gameQualityMode != GameQualityMode::None; }
    /// Engine quality level of the mode.
    int QualityProfileIndex() const { return static_cast<int>(_gameQualityMode) - 1; }
    /// Applies the mode to the engine's quality level.
    void UpdateQualityProfile();

    /// Lets the first interstitial of a run be limited only by the kit's start-of-run rule.
    void PatchNavrok();
    /// Re-reads the saves and resets per-scene state on every active-scene change.
    void HandleSceneChange(engine::Scene* current, engine::Scene* next);

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    /// The authored common audio player, or null when none is set.
    ICommonAudioPlayer* CommonAudioPlayer() const { return dynamic_cast<ICommonAudioPlayer*>(commonAudioPlayer.Get()); }

    ENGINE_FIELDS(GlobalManager, targetFrameRate, kitWaitTimeout, adsWaitTimeout, commonAudioPlayer)

private:
    engine::Routine Boot();
    engine::Routine WaitForKit(bool needConfig);
    engine::Routine WaitForAds();
    engine::Routine RunWhenReadyRoutine(std::function<void()> action);
    engine::Routine LoadSceneRoutine(std::string sceneName, bool asyncLoad, bool fadeOut);
    engine::Routine BackgroundLoadSceneRoutine(std::string sceneName);

    ScenarioSelector _scenarios;
    std::shared_ptr<Chapters> _chapters;
    std::unique_ptr<PlatformEventWrapper> _platformEventWrapper = std::make_unique<StubEventWrapper>();
    bool _isHMDMounted = false;
    bool _hasInputFocus = true;
    bool _isXRManagerReady = false;
    bool _isReady = false;
    bool _canSwitchScene = true;
    bool _isLoadingGame = false;
    bool _isPaused = false;
    bool _registered = false;
    bool _kitTimedOut = false;
    GameQualityMode _gameQualityMode = GameQualityMode::None;
    engine::Coroutine _sceneLoadRoutine;
    bool _sceneLoadRunning = false;
    bool _sceneLoadFailed = false;  // the last scene load failed and the current scene stayed
    std::shared_ptr<engine::AsyncOperation> _asyncSceneLoadOperation;
    engine::Tween _qualityUpdate;
    engine::Event<bool> _onGamePaused;
    engine::SubscriptionId _settingsSubscription = 0;
    engine::SubscriptionId _sceneSubscription = 0;
};

}  // namespace Game
