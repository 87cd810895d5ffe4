/*
 * Routes the HUD's requests to functions kept in one shared HudServices and supplies an answer
 * when a slot is empty. Each call copies its slot out of Current before invoking it, so the callee
 * may replace the services while it runs. The fallbacks are a false result, silence, or a question
 * to the global manager or phone controller.
 */
#include "mobile/ui/HudServices.h"

#include <utility>

#include "core/session/EnvironmentSwitcher.h"
#include "core/shell/GlobalManager.h"
#include "mobile/input/MobileController.h"

namespace Game::Mobile {

HudServices& HudServices::Current() {
    static HudServices services;
    return services;
}

void HudServices::ShowInterstitial(const std::string& placement, std::function<void(bool)> onComplete) {
    // Copied first: the request may replace the services (a scene change) before it calls back.
    auto show = Current().showInterstitial;
    // With an empty slot, onComplete runs before this call returns.
    if (show)
        show(placement, std::move(onComplete));
    else if (onComplete)
        onComplete(false);
}

bool HudServices::ShowRewardedAd(const std::string& placement, std::function<void(bool)> onComplete) {
    auto show = Current().showRewardedAd;
    // An empty slot gives false and drops onComplete uncalled, so callers must act on the result
    // rather than wait for the callback.
    return show && show(placement, std::move(onComplete));
}

void HudServices::ShowNoAdsToast() {
    if (auto toast = Current().showNoAdsToast) toast();
}

void HudServices::PlayClick(bool haptic) {
    if (auto click = Current().playClick) {
        click(haptic);
        return;
    }
    if (GlobalManager* global = GlobalManager::Instance())
        if (ICommonAudioPlayer* audio = global->CommonAudioPlayer()) audio->PlayClick(haptic);
}

bool HudServices::FinishBlockedByTutorial() {
    if (auto blocked = Current().finishBlockedByTutorial) return blocked();
    return MobileController::RotateCameraTutorialActive() || MobileController::PickToolTutorialActive();
}

bool HudServices::EnvironmentSwitchInProgress() {
    if (auto switching = Current().environmentSwitchInProgress) return switching();
    MobileController* controller = MobileController::Instance();
    EnvironmentSwitcher* switcher = controller ? controller->EnvSwitcher() : nullptr;
    return switcher && switcher->SwitchEnvInProgress();
}

}  // namespace Game::Mobile
