#pragma once

#include <functional>
#include <string>

namespace Game::Mobile {

/// What the HUD's finish, undo and edit-mode controls ask of the rest of the phone edition: the advertisement
/// placements, the no-advertisement toast, the interface click and the tutorials that block the finish button. The
/// phone edition's advertisement controller and screens fill these in when the scene starts; an empty one behaves as
/// the safe fallback (no advertisement ready, no sound), so the session can always be finished.
struct HudServices {
    /// Requests an interstitial placement; onComplete runs exactly once, with false when none was shown.
    std::function<void(const std::string& placement, std::function<void(bool)> onComplete)> showInterstitial;
    /// Requests a rewarded placement; false (and no callback) when none is ready, else onComplete(rewarded) follows.
    std::function<bool(const std::string& placement, std::function<void(bool)> onComplete)> showRewardedAd;
    /// Shows the information screen's no-advertisement view.
    std::function<void()> showNoAdsToast;
    /// Plays the interface click, with its haptic when asked; unset, the global manager's common audio player.
    std::function<void(bool haptic)> playClick;
    /// True while a tutorial runs that keeps the finish button shut; unset, the phone controller's rotate-camera and
    /// pick-tool tutorials are asked.
    std::function<bool()> finishBlockedByTutorial;
    /// True while the salon's environment is being switched; unset, the phone controller's environment switcher.
    std::function<bool()> environmentSwitchInProgress;

    /// The services of the running scene.
    static HudServices& Current();
    /// Empties every service (scene teardown, tests).
    static void Reset() { Current() = HudServices(); }

    /// The calls with their fallbacks.
    static void ShowInterstitial(const std::string& placement, std::function<void(bool)> onComplete);
    static bool ShowRewardedAd(const std::string& placement, std::function<void(bool)> onComplete);
    static void ShowNoAdsToast();
    static void PlayClick(bool haptic);
    static bool FinishBlockedByTutorial();
    static bool EnvironmentSwitchInProgress();
};

}  // namespace Game::Mobile
