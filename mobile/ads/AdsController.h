#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/utils/Singleton.h"
#include "engine/events/Event.h"

namespace Services::Ads {
class IAdsService;
}
namespace Services::Analytics {
struct LevelContext;
}

namespace Game::Mobile {

/// The one gateway for the phone edition's advertisement requests: a placement name and a completion callback become a
/// call on the services kit's advertisement service with the current level context. Interstitials are also held back
/// before the level of the remote firstInterstitialAfterLevel; the kit applies its own pacing.
class AdsController final : public Quendal::Utils::Singleton<AdsController> {
public:
    static constexpr const char* EnterEditModeId = "interstitial.enter_edit_mode";
    static constexpr const char* ExitEditModeId = "interstitial.exit_to_scene";
    static constexpr const char* ResultWithoutBonusId = "interstitial.result_wo_bonus";
    static constexpr const char* SceneWearingId = "interstitial.scene_wearing";
    static constexpr const char* StuckInEditScreenId = "interstitial.edit_stuck_in_edit";
    static constexpr const char* PreCompleteId = "interstitial.pre_complete";
    static constexpr const char* UndoId = "rewarded.undo";
    static constexpr const char* PremiumToolUnlockedId = "rewarded.premium_unlocked";
    static constexpr const char* RewardedToolUnlockedId = "rewarded.rewarded_unlocked";
    static constexpr const char* BonusTakenId = "rewarded.bonus_reward";
    static constexpr const char* PremiumToolTakenId = "rewarded.premium_taken";
    static constexpr const char* CompleteLookId = "rewarded.complete_look";
    static constexpr const char* ExtraStarsId = "rewarded.progress_extra_stars";
    static constexpr const char* PickPhotoBgId = "rewarded.pick_photo_bg";

    /// Both managers are ready and the level number has reached firstInterstitialAfterLevel.
    bool IsInterstitialLevelReached() const;
    /// Interstitials that completed with success, over all runs (saved).
    int InterstitialsShown() const;
    /// Raised after every successful interstitial, after the requester's callback.
    engine::Event<>& OnInterstitialShown() { return _onInterstitialShown; }

    /// Shows or hides the banner once the kit is initialised; before, nothing. Without an advertisement service the
    /// placeholder banner stands in (SetBannerVisibleInEditor).
    void SetBannerVisible(bool isVisible);
    /// Shows or hides the scene's placeholder banner (InEditorAdsScreen, inactive ones included); nothing without one.
    void SetBannerVisibleInEditor(bool isVisible);
    /// Requests an interstitial; onComplete (may be empty) is called exactly once: at once with false when the level
    /// gate is closed, no service exists or none is loaded, else with the kit's outcome.
    void ShowInterstitial(const std::string& id, std::function<void(bool)> onComplete);
    /// Requests a rewarded advertisement: true when one started (onComplete follows with its outcome), false when none
    /// was ready (onComplete is never called).
    bool ShowRewardedAd(const std::string& id, std::function<void(bool)> onComplete);
    /// The level id of the current chapter and scenario (-1 in a special-event chapter), 0 without a session.
    int GetLevelId() const;

private:
    static std::shared_ptr<Services::Ads::IAdsService> Service();
    Services::Analytics::LevelContext MakeLevelContext() const;
    engine::Event<> _onInterstitialShown;
};

}  // namespace Game::Mobile
