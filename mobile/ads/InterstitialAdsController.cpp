/*
 * Requests interstitials on control-state changes, long stays in edit mode, dropped props and
 * declined bonuses. The state handler compares the new state with the stored edit flag to choose
 * between the enter and exit requests and to start or stop the countdown. Requests share one
 * helper, and the configuration is read at each decision, so a changed remote value applies from
 * the next one.
 */
#include "mobile/ads/InterstitialAdsController.h"

#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "mobile/ads/AdsController.h"
#include "mobile/ads/WatchAdInTimerView.h"
#include "mobile/ui/MobileUI.h"

namespace Game::Mobile {
namespace {

// Without a global manager or a remote configuration the defaults of GameAdConfig apply.
GameAdConfig Config() {
    if (GlobalManager* global = GlobalManager::Instance())
        if (auto config = global->RemoteConfig()) return config->gameAd;
    return GameAdConfig{};
}

// With no controller the callback is answered with false at once, so a caller waiting for it still
// continues.
void Request(const char* id, std::function<void(bool)> onComplete = {}) {
    if (AdsController* ads = AdsController::Instance())
        ads->ShowInterstitial(id, std::move(onComplete));
    else if (onComplete)
        onComplete(false);
}

}  // namespace

void InterstitialAdsController::OnStarted() {
    if (MobileUI* ui = MobileUI::Instance()) {
        _subscription = ui->OnControlStateChanged().Subscribe([this](ControlState s) { OnControlStateChanged(s); });
        // Handles the current state as if it had just changed: starting in edit mode counts as
        // entering it.
        OnControlStateChanged(ui->CurrentControlState());
    }
}

void InterstitialAdsController::OnDestroyed() {
    _stuckTimer.Kill();
    // The UI may be gone first at shutdown, so it is looked up again instead of being kept from
    // the start.
    if (MobileUI* ui = MobileUI::Instance()) ui->OnControlStateChanged().Unsubscribe(_subscription);
    Singleton::OnDestroyed();
}

void InterstitialAdsController::OnControlStateChanged(ControlState newState) {
    const bool wasInEditMode = _isInEditMode;
    _isInEditMode = newState == ControlState::EditMode;
    const GameAdConfig config = Config();
    // Edit to scene mode may request the exit interstitial and stops the countdown; edit to
    // another state only stops it. Edit to edit requests nothing but restarts the countdown.
    if (wasInEditMode) {
        if (newState == ControlState::SceneMode && config.interstitialOnExitEditMode)
            Request(AdsController::ExitEditModeId);
        if (newState != ControlState::EditMode) {
            StopStuckTimer();
            return;
        }
    } else {
        if (newState != ControlState::EditMode) {
            StopStuckTimer();
            return;
        }
        if (config.interstitialOnEnterEditMode) Request(AdsController::EnterEditModeId);
    }
    TryToStartStuckTimer();
}

void InterstitialAdsController::StopStuckTimer() {
    _stuckTimer.Kill();
    if (WatchAdInTimerView* view = watchAdInTimerView.Get()) view->SetVisible(false);
}

void InterstitialAdsController::TryToStartStuckTimer() {
    // Ends the earlier tween first so that two countdowns never overlap, and clears the label even
    // when the time is 0 or less.
    StopStuckTimer();
    const float total = Config().stuckInEditModeTime_s;
    if (total <= 0.0f) return;
    // Running from 0 to total in total seconds, the value equals the elapsed seconds: with a total
    // of 60, the label gets 15 after 45 s. This holds only with linear easing.
    _stuckTimer = engine::Tween::Value(0.0f, total, total,
                                       [this, total](float elapsed) {
                                           if (WatchAdInTimerView* view = watchAdInTimerView.Get())
                                               view->UpdateTimeLeft(total - elapsed);
                                       })
                          .SetEase(engine::Ease::Linear)
                          .SetLink(GetGameObject())
                          .OnComplete([this] {
                              Request(AdsController::StuckInEditScreenId);
                              // A fresh countdown, once this tween has ended.
                              engine::Tween::DelayedCall(0.0f, [this] {
                                  // Edit mode may have ended between the request and this delayed
                                  // call, so the flag is checked again.
                                  if (_isInEditMode) TryToStartStuckTimer();
                              }).SetLink(GetGameObject());
                          });
}

void InterstitialAdsController::OnSkipExtraStarsBonus(std::function<void()> onComplete) {
    if (!Config().interstitialOnSkipExtraStars) {
        if (onComplete) onComplete();
        return;
    }
    // The outcome is dropped on purpose: the caller continues whether or not an interstitial was
    // shown.
    Request(AdsController::ResultWithoutBonusId, [onComplete = std::move(onComplete)](bool) {
        if (onComplete) onComplete();
    });
}

void InterstitialAdsController::OnDropProp() {
    if (Config().interstitialOnDropProp) Request(AdsController::SceneWearingId);
}

}  // namespace Game::Mobile
