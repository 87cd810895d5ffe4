/*
 * Fills a ring image with a tween and then runs the stored callback. Show and Stop both kill the
 * running tween first, so an abandoned countdown cannot finish later. Visibility is the active
 * state of the component's own object.
 */
#include "mobile/ads/ShowAdsTimer.h"

#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game::Mobile {

float ShowAdsTimer::ShowTime() {
    if (GlobalManager* global = GlobalManager::Instance())
        if (auto config = global->RemoteConfig()) return config->gameAd.showRewardedPanelDelay;
    return GameAdConfig{}.showRewardedPanelDelay;
}

void ShowAdsTimer::Show(std::function<void()> callback) {
    _timerAction.Kill();
    // Switching off and on gives a ring that is already visible a fresh activation too.
    SetActive(false);
    SetActive(true);
    _finishCallback = std::move(callback);
    // The handle is checked at each update, so a ring without an image still counts down and
    // finishes.
    engine::Ref<engine::Image> image = fillImage;
    _timerAction = engine::Tween::Value(0.0f, 1.0f, ShowTime(),
                                        [image](float v) {
                                            if (engine::Image* i = image.Get()) i->SetFillAmount(v);
                                        })
                           .SetEase(showEase)
                           .SetLink(GetGameObject())
                           .OnComplete([this] {
                               // Copied: the callback may restart or stop this ring.
                               if (auto finish = _finishCallback) finish();
                           });
}

void ShowAdsTimer::Stop() {
    // Killing the tween skips its completion, so the finish callback does not run.
    _timerAction.Kill();
    SetActive(false);
}

void ShowAdsTimer::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

}  // namespace Game::Mobile
