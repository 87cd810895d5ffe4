#pragma once
#include "services_kit/base/RemoteGameConfig.h"
#include "services_kit/remote_config/SkelvarLocalization.h"
#include "services_kit/remote_config/SkelvarSavedSettings.h"

#include "engine/core/MonoBehaviour.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Services::RemoteConfig {

/// The game id of the publisher: `skelvarGameId` of the current app-market block.
struct SkelvarConfig {
    /// Reads the kit settings; throws when they are missing.
    static std::string gameId();
};

/// The bridge to the publisher's Android client "com.skelvar.Skelvar".
class SkelvarPlatformManager {
public:
    /// Calls the class's "Init"; a platform failure is logged, never thrown.
    static void Init(const std::string& appToken, const std::string& gameId);
    /// Calls "SendEvent" with the 12 arguments once the client is initialised; dropped before that.
    static void SendEvent(const std::string& eventName, int level, int stage, const std::string& context,
                          const std::string& appVersion, const std::string& device, const std::string& deviceId,
                          const std::string& deviceIDFA, const std::string& deviceOS, const std::string& fps);
};

/// The publisher's analytics client. Static; its component (on "[Skelvar]") runs the start-up routine,
/// the once-a-second frame-rate ping and the focus, pause and log hooks.
class Skelvar final : public engine::MonoBehaviour {
public:
    enum class State { Initial = 0, Initializing = 1, Initialized = 2 };
    static constexpr const char* LoggerOrigin = "Skelvar";
    static constexpr const char* SaveFileName = "SkelvarSettings.json";
    /// Longest wait for the advertising id before going on without it (real seconds).
    static constexpr float IdfaTimeoutSeconds = 10.0f;
    /// Longest wait for the remote configuration before going on with the local copy or defaults (real seconds).
    static constexpr float RemoteConfigTimeoutSeconds = 15.0f;
    /// Focus regained this long after a pause restarts the Android client (seconds).
    static constexpr int64_t SessionRestartSeconds = 120;

    /// Starts the client: state Initializing, the "[Skelvar]" object, the saved settings, the start-up routine.
    static void Init();
    /// The state.
    static State CurrentState();

    // Events; each is dropped until the client is Initialized.
    static void SendEvent(const std::string& name, const std::string& context);
    static void SendEvent(const std::string& name, int level, int stage, const std::string& context);
    static void SendFPSEvent(const std::string& name, int level, int stage, const std::string& fps);
    static void LevelStart(int level);
    static void LevelComplete(int level, const std::string& context);
    static void LevelFail(int level, const std::string& context);
    static void StageStart(int level, int stage);
    static void StageComplete(int level, int stage, const std::string& context);
    static void StageFail(int level, int stage, const std::string& context);
    static void SoftIncome(int amount, int total, const std::string& place);
    static void SoftOutcome(int amount, int total, const std::string& place);
    static void HardIncome(int amount, int total, const std::string& place);
    static void HardOutcome(int amount, int total, const std::string& place);
    /// The currency context, written with the JSON writer: {"amount":a,"total":t,"place":"p"}.
    static std::string CurrencyContext(int amount, int total, const std::string& place);

    /// Stores the attribution once initialised and saves it.
    static void SendAttribution(const std::string& source, const std::string& campaign, const std::string& creative,
                                const std::string& trackerToken, const std::string& externalDeviceId,
                                const std::string& adgroup);
    /// Sends the conversion data and keeps its source, campaign and creative (in memory until the next save).
    static void SendConversionData(const std::map<std::string, std::string>& data, const std::string& text);
    /// Sets the user source and saves it.
    static void SetUserSource(const std::string& text);
    /// Sets the localisation's language.
    static void OverrideLanguage(SkelvarLanguages language);
    /// A localised text; see SkelvarLocalization::GetLocalizedText.
    static std::string GetLocalizedText(const std::string& key, const std::optional<std::string>& val1 = std::nullopt,
                                        const std::optional<std::string>& val2 = std::nullopt,
                                        const std::optional<std::string>& val3 = std::nullopt,
                                        const std::optional<std::string>& val4 = std::nullopt,
                                        const std::optional<std::string>& val5 = std::nullopt);
    /// The publisher's server time (blocking GET of the info endpoint, 3 s), or -1.
    static int GetServerTime();
    /// Shows the store's rate dialog through the kit.
    static void ShowRatePopup();
    /// Records the application version as the one at which a download was applied, and saves.
    static void SaveFirstRemoteConfigLoaded();
    /// Stores the tracking pop-up status text.
    void TrackingPopupCallback(const std::string& status) { State_().trackingPopupStatus = status; }

    // Read access to the client's state.
    static const RemoteGameConfig& remoteConfig();
    static std::optional<std::string> remoteConfigJson();
    static bool debugDevice();
    static bool mediationDebugger();
    static bool isLocalConfig();
    static std::string appVersion();
    static std::string deviceId();
    static std::string deviceIDFA();
    static std::string source();
    static std::string campaign();
    static const SkelvarSavedSettings& savedSettings();
    static Skelvar* instance();
    /// The publisher's bearer token: $SKELVAR_APP_TOKEN, else the kit settings. A secret: never logged.
    static std::string appToken();
    /// The application version as the platform reports it.
    static std::string ApplicationVersion();

    /// Applies a parsed document (the remote configuration calls it).
    static void ApplyDocument(const RemoteGameConfig& config, bool debug, bool mediationDebuggerFlag,
                              std::optional<std::string> gameConfigJson, bool local);

    /// Forgets every static (tests); destroys no scene object.
    static void ResetForTests();

    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    struct StaticState {
        std::atomic<State> state{State::Initial};
        Skelvar* instance = nullptr;
        SkelvarSavedSettings saved;
        std::string savePath;
        RemoteGameConfig remoteConfig;
        std::optional<std::string> remoteConfigJson;
        std::atomic<bool> debugDevice{false};
        bool mediationDebugger = false;
        bool isLocalConfig = false;
        std::string appVersion, device, deviceId, deviceIDFA, deviceOS;
        std::string source, campaign, creative, tracker, externalDeviceId, sourceAppId;
        bool levelStarted = false, stageStarted = false;
        int framesCountFPS = 0;
        int64_t timePause = 0;
        std::string trackingPopupStatus;
        float lastExceptionForwardedAt = -1000.0f;
    };
    static StaticState& State_();
    static void Save();
    static engine::Routine InitRoutine();
    static engine::Routine CheckIdfa();
    static engine::Routine PingRoutine();
    static engine::Routine SendAttributionRoutine(std::vector<std::string> values);
    static engine::Routine SendConversionDataRoutine(std::map<std::string, std::string> data, std::string text);
    void OnLogMessage(std::string_view message, std::string_view stackTrace, int type);

    uint64_t _logListener = 0;
    bool _inLogCallback = false;
};

}  // namespace Services::RemoteConfig
