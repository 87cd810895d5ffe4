#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Game {
class Scenario;
class Character;
struct CharacterLookData;
}  // namespace Game

// The game's small senders of named analytics events, one class per topic, and their parameter helpers.
namespace Lumbrix::Analytics {

class Param;
using UtcTime = std::chrono::system_clock::time_point;

/// Chapter, customer and scenario parameters.
class ChapterAnalyticsHelper {
public:
    static constexpr const char* ChapterIdParamName = "chapter_id";
    static constexpr const char* UnknownChapterIdParamValue = "none";
    static constexpr const char* CustomerIdParamName = "customer_id";
    static constexpr const char* UnknownCustomerIdValue = "none";
    static constexpr const char* ScenarioIdParamName = "scenario_id";
    static constexpr const char* IsSandboxScenarioParamName = "is_sandbox";
    static std::string ChapterId();
    static Param* GetChapterIdParam();
    static std::string GetCurrentCustomerId();
    static Param* GetCurrentCustomerIdParam();
    static Param* GetCustomerIdParam(const Game::Character& character);
    static Param* GetChapterScenarioID(const Game::Scenario& scenario);
    static Param* GetChapterIsSandbox(const Game::Scenario& scenario);
};

/// Platform and headset of the app-start event.
class AppStartAnalyticsHelper {
public:
    /// "unknown" on this platform (no headset runtime is one of the named four).
    static std::string Platform();
    static std::string HeadsetModel();
    static std::string HeadsetName();
};

/// "app_start": platform, headset, headset_name.
class AppStartAnalytics {
public:
    static void TrackAppStartEvent();
};

/// "start_game_session" and "finish_game_session".
class StartGameSessionAnalytics {
public:
    static void TrackEvent(const Game::Scenario& scenario);
};
class FinishGameSessionAnalytics {
public:
    static void TrackEvent(const Game::Scenario& scenario, UtcTime startSessionTime, int score);
};

/// "game_scene_start" and "game_scene_exit".
class GameSceneStartsAnalytics {
public:
    static void TrackEvent();
};
class GameSceneExitAnalytics {
public:
    static void TrackEvent(UtcTime startSceneTime);
};

/// Tattoo stencil events; zone ids from the collider's object name.
class TattooStencilAnalytics {
public:
    /// "right_hand", "left_hand", "head" or "unknown" (tested in that order, case-sensitive).
    static std::string DefineTattooZoneId(const std::string* colliderName);
    static void TrackPrintEvent(const std::string& stencilId, float stencilSizeMeters);
    static void TrackApplyEvent(const std::string& stencilId, const std::string* appliedToColliderName);
    static void TrackGrabEvent(const std::string& stencilId);
    static void TrackDropEvent(const std::string& stencilId, UtcTime grabTime, bool isApplied);
};

/// Per-item use between a grab and its drop ("item_drop").
class GrabbableItemAnalytics {
public:
    static constexpr const char* ItemDropEventName = "item_drop";
    static constexpr const char* ItemIdParamName = "item_id";
    static constexpr const char* TimeHeldParamName = "time_held";
    static constexpr const char* ActivateItemCountParamName = "activations_count";
    static constexpr const char* TimeActivatedParamName = "time_activated_ms";
    struct GrabbableItemAnalyticsData {
        int ActivationsAmount = 0;
        std::int64_t TotalActivatedTime = 0;  ///< milliseconds
    };
    static void TrackGrabEvent(const std::string& itemId);
    static void OnToolActivated(const std::string& toolId);
    static void OnToolDeactivated(const std::string& toolId, UtcTime activationTime);
    static void TrackDropEvent(const std::string& itemId, UtcTime grabTime);
    static std::map<std::string, GrabbableItemAnalyticsData>& ItemsData();
};

/// "enable_locomotion" / "disable_locomotion".
class SwitchLocomotionStateAnalytics {
public:
    static void TrackEvent(bool isLocomotion);
};
/// "enable_music" / "disable_music".
class SwitchMusicStateAnalytics {
public:
    static void TrackEvent(bool isMusicActive);
};
/// "enable_sounds" / "disable_sounds".
class SwitchSoundsStateAnalytics {
public:
    static void TrackEvent(bool isSoundsActive);
};
/// "enable_mr_mode" / "disable_mr_mode" (no caller: this edition has no mixed-reality mode).
class MRModeSettingsAnalyticsApi {
public:
    static void TrackEvent(bool isMRModeActive);
};

/// The active scene's name as the "scene" parameter.
class SceneAnalyticsHelper {
public:
    static Param* GetSceneNameParam();
};

/// "player_rotation" and "select_rotation_type".
class PlayerRotationAnalytics {
public:
    static void TrackPlayerRotationEvent(bool isSnapRotation);
    static void TrackSelectRotationTypeEvent(bool isSnapRotation);
};

/// "equip_property" and "unequip_property" (from CharacterPropAnalyticsBehaviour).
class CharacterPropsAnalyticsApi {
public:
    static void TrackEquipPropertyEvent(const std::string& characterId, const std::string& propertyId, bool isReplace);
    static void TrackUnequipPropertyEvent(const std::string& characterId, const std::string& propertyId);
};

/// "trigger_chair_button" and "release_chair_button".
class ChairHeightButtonsAnalyticsApi {
public:
    /// The current character's name, or "none".
    static std::string CurrentCharacterId();
    static void TrackTriggerEvent(bool isUpDirection);
    static void TrackReleaseEvent(bool isUpDirection, UtcTime startTriggerTime);
};

/// "trigger_finish_button" and "release_finish_button" (the bell).
class FinishButtonAnalytics {
public:
    static void TrackTriggerEvent();
    static void TrackReleaseEvent(UtcTime startTriggerTime, bool isFinished);
};

/// "trigger_menu_button" and "release_menu_button".
class MenuButtonAnalytics {
public:
    static void TrackTriggerEvent();
    static void TrackReleaseEvent(UtcTime startTriggerTime, bool isFinished);
};

/// "pick_customer" (creative-mode pick).
class PickCustomerAnalytics {
public:
    static void TrackEvent(const Game::Character& character, int colorIndex, int outfitIndex);
    /// The look's skin tone's place in the character's creative-mode palette (-1 when absent) and its body
    /// material's index.
    static void TrackEvent(const Game::Character& character, const Game::CharacterLookData& startingLook);
};

/// "take_picture" (the clipboard starts the game).
class TakeClientPictureAnalytics {
public:
    static void TrackEvent();
};

/// "change_print_size": sizes in metres, sent in whole millimetres.
class TattooStencilPrinterAnalytics {
public:
    static void TrackChangePrintSizeEvent(float startStencilSize, float finishStencilSize, UtcTime startEditingTime);
};

/// "grab_grab_point" and "release_grab_point".
class GrabPointsAnalyticsApi {
public:
    static constexpr const char* GrabPointIdParamName = "grab_point_id";
    static Param* GetGrabPointIdParam(const std::string& grabPointId);
    static void TrackGrabEvent(const std::string& grabPointId);
    static void TrackReleaseEvent(const std::string& grabPointId, UtcTime grabTime);
    static void ValidateIds() {}
    static void LogError(const std::string& message, const std::string& context);
};

/// "menu_scene_start" and "menu_scene_exit".
class MainMenuStartsAnalytics {
public:
    static void TrackEvent();
};
class MainMenuExitAnalytics {
public:
    static void TrackEvent(UtcTime startSceneTime);
};

/// "select_chapter": the current chapter, the item's state name in lower case, the selected chapter.
class SelectChapterAnalytics {
public:
    static void TrackEvent(const std::string& state, const std::string& chapterId);
};

/// "select_hand_color".
class ChangeHandColorAnalytics {
public:
    static void TrackEvent(int handColorIndex);
};

/// "show_settings", "hide_settings" and "hide_settings_1".
class ShowSettingsMenuAnalytics {
public:
    static void TrackEvent();
};
class HideSettingsMenuAnalytics {
public:
    /// `uiPointerSide` is a hand name: "Left", "Right" or "None".
    static void TrackEvent(bool musicState, bool soundsState, bool locomotionState, bool isSnapRotation,
                           int handColorIndex, const std::string& uiPointerSide);
    static void TrackOtherStatesEvent(const std::string& language, bool mrModeActive);
};

/// "select_language".
class SelectLanguageAnalyticsApi {
public:
    static void TrackEvent(const std::string& languageCode);
};

/// "select_ui_pointer_side" with a hand name.
class SelectUiPointerSideAnalytics {
public:
    static void TrackEvent(const std::string& side);
};

/// "select_environment".
class SwitchEnvironmentAnalyticsApi {
public:
    static void TrackSetEnvironmentEvent(const std::string& envId, bool initial);
};

/// "rate_us_click", "rate_us_hover", "rate_us_show".
class RateUsAnalytics {
public:
    static void RateClick();
    static void RateHover();
    static void RateShow();
};

}  // namespace Lumbrix::Analytics
