#include "mobile/ui/HudServices.h"

#include <utility>

namespace Game::Mobile {

HudServices& HudServices::Current() {
    static HudServices services;
    return services;
}

void HudServices::ShowInterstitial(const std::string& placement, std::function<void(bool)> onComplete) {
    // Copied first: the request may replace the services (a scene change) before it calls back.
    auto show = Current().showInterstitial;
    if (show)
        show(placement, std::move(onComplete));
    else if (onComplete)
        onComplete(false);
}

bool HudServices::ShowRewardedAd(const std::string& placement, std::function<void(bool)> onComplete) {
    auto show = Current().showRewardedAd;
    return show && show(placement, std::move(onComplete));
}

void HudServices::ShowNoAdsToast() {
    if (auto toast = Current().showNoAdsToast) toast();
}

void HudServices::PlayClick(bool haptic) {
    if (auto click = Current().playClick) click(haptic);
}

bool HudServices::FinishBlockedByTutorial() {
    auto blocked = Current().finishBlockedByTutorial;
    return blocked && blocked();
}

bool HudServices::EnvironmentSwitchInProgress() {
    auto switching = Current().environmentSwitchInProgress;
    return switching && switching();
}

}  // namespace Game::Mobile
