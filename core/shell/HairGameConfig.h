#pragma once

#include <string>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "services_kit/base/RemoteGameConfig.h"

// The game's records inside the remote configuration's `game_config` object. Keys are the field names; an absent
// key keeps the default below, also inside array elements; a given array replaces the default one.
namespace Game {

/// What one segment of the reward-multiplier slider does with the stars.
enum class SectionRewardOperation : int { Add = 0, Multiply = 1 };
ENGINE_ENUM_NAMES(SectionRewardOperation, Add, Multiply)

/// One segment of the reward-multiplier slider.
struct SectionReward {
    std::string operation = "Add";  ///< member name of SectionRewardOperation
    int value = 1;                  ///< the operand

    SectionReward() = default;
    /// A segment built through the Operation setter.
    SectionReward(SectionRewardOperation op, int operand) : value(operand) { SetOperation(op); }
    /// operation read as an exact member name; std::invalid_argument for any other text.
    SectionRewardOperation Operation() const;
    /// Stores the member's name.
    void SetOperation(SectionRewardOperation op);
    ENGINE_FIELDS(SectionReward, operation, value)
};

/// Segments after a session with stars and after one without.
struct RewardMultiplierConfig {
    std::vector<SectionReward> sections{{SectionRewardOperation::Add, 1},
                                        {SectionRewardOperation::Add, 2},
                                        {SectionRewardOperation::Multiply, 3},
                                        {SectionRewardOperation::Add, 2},
                                        {SectionRewardOperation::Add, 1}};
    std::vector<SectionReward> zeroStarsSections{{SectionRewardOperation::Add, 1},
                                                 {SectionRewardOperation::Add, 2},
                                                 {SectionRewardOperation::Add, 3},
                                                 {SectionRewardOperation::Add, 2},
                                                 {SectionRewardOperation::Add, 1}};
    /// Why a read of this record is refused: a segment whose operation is not a member name, which the slider
    /// could not apply. The record then keeps its segments (the defaults, in a fresh configuration).
    std::string RefusalReason() const;
    ENGINE_FIELDS(RewardMultiplierConfig, sections, zeroStarsSections)
};

/// Advertisement switches of the phone edition.
struct GameAdConfig {
    int firstInterstitialAfterLevel = 2;  ///< interstitials only from this scenario index on
    bool interstitialOnEnterEditMode = false;
    bool interstitialOnExitEditMode = true;
    float stuckInEditModeTime_s = 120.0f;  ///< seconds in edit mode before an interstitial; <= 0 never
    bool interstitialOnSkipExtraStars = true;
    bool interstitialOnDropProp = true;
    bool interstitialOnPreComplete = true;
    float showRewardedPanelDelay = 3.0f;  ///< seconds of focus before a locked panel asks for a rewarded ad
    ENGINE_FIELDS(GameAdConfig, firstInterstitialAfterLevel, interstitialOnEnterEditMode, interstitialOnExitEditMode,
                  stuckInEditModeTime_s, interstitialOnSkipExtraStars, interstitialOnDropProp,
                  interstitialOnPreComplete, showRewardedPanelDelay)
};

/// One tool that collected stars unlock.
struct ProgressionUnlockEntry {
    std::string toolId;     ///< "Kind" or "Kind-Variant", resolved by the tool-unlock controller
    int starsToUnlock = 0;  ///< chapter stars that unlock it
    /// "toolId: <text>, starsToUnlock: <n>".
    std::string ToString() const;
    ENGINE_FIELDS(ProgressionUnlockEntry, toolId, starsToUnlock)
};

/// The tool-unlock progression.
struct ProgressionConfig {
    std::vector<ProgressionUnlockEntry> unlocks;
    ENGINE_FIELDS(ProgressionConfig, unlocks)
};

/// One level of the remote level order; thresholds below 0 keep the authored value.
struct LevelConfig {
    std::string name;  ///< display name
    std::string id;    ///< the scenario id it names
    float height2Stars = -1.0f;
    float height3Stars = -1.0f;
    float color2Stars = -1.0f;
    float color3Stars = -1.0f;
    std::string betterLookProp = "Random";  ///< BetterLookPropId name
    ENGINE_FIELDS(LevelConfig, name, id, height2Stars, height3Stars, color2Stars, color3Stars, betterLookProp)
};

/// The level order.
struct LevelDesignConfig {
    std::vector<LevelConfig> levels;
    ENGINE_FIELDS(LevelDesignConfig, levels)
};

/// Scene-mode switches of the phone.
struct SceneModeConfig {
    bool allowPlayerMovement = false;
    ENGINE_FIELDS(SceneModeConfig, allowPlayerMovement)
};

/// Edit-mode switches of the phone.
struct EditModeConfig {
    bool raycastPreviewOnTap = false;
    float toolMoveSpeed = 0.2f;  ///< follow speed of the held tool on its sphere
    ENGINE_FIELDS(EditModeConfig, raycastPreviewOnTap, toolMoveSpeed)
};

/// Result-screen switches.
struct ResultScreenConfig {
    float showNoThanksButtonDelay = 3.0f;  ///< seconds
    ENGINE_FIELDS(ResultScreenConfig, showNoThanksButtonDelay)
};

/// Phone UI switches.
struct UiConfig {
    SceneModeConfig sceneMode;
    EditModeConfig editMode;
    ResultScreenConfig resultScreen;
    ENGINE_FIELDS(UiConfig, sceneMode, editMode, resultScreen)
};

/// The rate-app prompt.
struct RateAppConfig {
    bool allowInGamePopup = false;
    int firstShowAfterLevel = 1;
    int repeatShowAfterLevels = 5;  ///< 0 never again, -1 after every level
    ENGINE_FIELDS(RateAppConfig, allowInGamePopup, firstShowAfterLevel, repeatShowAfterLevels)
};

/// The game's part of the remote configuration; parsed once by the kit and shared read-only.
struct HairGameConfig : Services::NavrokConfig {
    RewardMultiplierConfig rewardMultiplier;
    GameAdConfig gameAd;
    ProgressionConfig progression;
    LevelDesignConfig levelDesign;
    UiConfig ui;
    RateAppConfig rateApp;
    int extraStarsAmount = 2;  ///< stars of the extra-stars reward
    ENGINE_FIELDS(HairGameConfig, rewardMultiplier, gameAd, progression, levelDesign, ui, rateApp, extraStarsAmount)
};

}  // namespace Game
