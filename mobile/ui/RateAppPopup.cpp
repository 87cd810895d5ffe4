/*
 * Asks the player for a star rating and routes the answer. RateAppController decides by level
 * whether to ask and hands its completion callback to the popup, which keeps it until Hide runs
 * it. A tapped star reaches HandleRate, which schedules the follow-up and the hide; _hideScheduled
 * blocks further ratings and closing in between. Each branch that shows no popup runs the callback
 * directly, so the caller's flow continues.
 */
#include "mobile/ui/RateAppPopup.h"

#include "core/content/Scenario.h"
#include "core/io/Loaders.h"
#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/InfoScreen.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/UiTweens.h"
#include "services_kit/base/AppStoreService.h"
#include "services_kit/core/Navrok.h"

namespace Game::Mobile {

void RateButton::SetFilled(bool isFilled) {
    if (!isFilled) return;
    _filled = true;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Active");
}

void RateAppPopup::Init() {
    // Show calls this each time; without the guard the buttons would gain another set of listeners
    // per showing.
    if (_initialized) return;
    _initialized = true;
    engine::Ref<RateAppPopup> self(this);
    for (RateButton* star : GetGameObject()->GetComponentsInChildren<RateButton>(true)) {
        _rateButtons.emplace_back(star);
        const int rate = star->Rate();
        if (engine::Button* b = star->Button())
            b->OnClick().AddListener([self, rate] {
                if (RateAppPopup* p = self.Get()) p->HandleRate(rate);
            });
    }
    for (const auto& close : closeButtons)
        if (engine::Button* b = close.Get())
            b->OnClick().AddListener([self] {
                if (RateAppPopup* p = self.Get()) p->TryToClose();
            });
    if (engine::Button* b = maxRateButton.Get())
        b->OnClick().AddListener([self] {
            if (RateAppPopup* p = self.Get()) p->HandleRate(5);
        });
}

void RateAppPopup::Show(std::function<void()> onHide) {
    const auto config = RemoteGameConfig();
    if (!config || !config->rateApp.allowInGamePopup) {
        ShowRateUsDialog();
        SaveAppRated();
        if (onHide) onHide();
        return;
    }
    // Stored before the popup becomes visible, so that a close or a rating finds the callback to
    // run.
    _onHide = std::move(onHide);
    Init();
    _hideScheduled = false;
    SetActive(true);
}

void RateAppPopup::HandleRate(int rate) {
    if (_hideScheduled) return;  // one rating per question
    HudServices::PlayClick(true);
    // The stars fill at once, while the consequences wait for delayBeforeHide, which leaves time
    // to see them. A rating of 3 fills the stars rated 1, 2 and 3.
    for (const auto& ref : _rateButtons)
        if (RateButton* star = ref.Get(); star && star->Rate() <= rate) star->SetFilled(true);
    _hideScheduled = true;
    engine::Ref<RateAppPopup> self(this);
    _scheduledHide = engine::Tween::DelayedCall(delayBeforeHide, [self, rate] {
                         RateAppPopup* p = self.Get();
                         if (!p) return;
                         // With the default minimum of 4, a 3 opens the low-rate view and a 4 goes
                         // to the store. Both answers are saved as rated below.
                         if (rate < p->minAcceptableRate) {
                             if (MobileUI* ui = MobileUI::Instance())
                                 if (InfoScreen* info = ui->Info()) info->ShowLowRate();
                         } else {
                             ShowRateUsDialog();
                         }
                         SaveAppRated();
                         p->Hide();
                     }).SetLink(GetGameObject());
}

void RateAppPopup::TryToClose() {
    if (_hideScheduled) return;
    HudServices::PlayClick(true);
    Hide();
}

void RateAppPopup::Hide() {
    _hideScheduled = false;
    SetActive(false);
    // The callback is taken out before it runs, so a second Hide cannot run it again, and a
    // callback that calls Show again keeps the new one it stores.
    auto onHide = std::move(_onHide);
    _onHide = nullptr;
    if (onHide) onHide();
}

void RateAppPopup::SetActive(bool active) { GetGameObject()->SetActive(active); }

void RateAppPopup::ShowRateUsDialog() {
    GlobalManager* global = GlobalManager::Instance();
    try {
        const auto store = Services::Navrok::AppStore();
        if (global && store) {
            store->ShowRateUsDialog(*global);
            return;
        }
    } catch (const Services::NavrokNotInitializedError&) {}
    engine::Log::Warning("RateApp: the services kit offers no store review flow; nothing asked");
}

void RateAppPopup::SaveAppRated() {
    IO::Loaders::userData->SetAppRated(true);
    IO::Loaders::SaveUser();
}

bool RateAppController::AppRated() const { return IO::Loaders::userData->AppRated(); }

bool RateAppController::ShouldAsk(int level, int firstShowAfterLevel, int repeatShowAfterLevels) {
    const int d = level - firstShowAfterLevel;
    if (d < 0) return false;
    if (d == 0) return true;
    // The zero check guards the remainder against division by zero and means "ask once". First
    // level 3 with repeat 5 asks at 3, 8 and 13; at 10 the distance is 7 and 7 % 5 is 2, so it
    // does not.
    return repeatShowAfterLevels != 0 && d % repeatShowAfterLevels == 0;
}

void RateAppController::TryToShowRateApp(std::function<void()> onComplete) {
    const auto config = RemoteGameConfig();
    const GameManager* manager = GameManager::Instance();
    const auto scenario = manager ? manager->CurrentScenario() : nullptr;
    // The order matters: config and scenario are tested for null before ShouldAsk reads them, and
    // any failed condition completes at once without a question.
    if (!GlobalManager::IsReady() || AppRated() || !config || !scenario ||
        !ShouldAsk(scenario->ScenarioIndex(), config->rateApp.firstShowAfterLevel,
                   config->rateApp.repeatShowAfterLevels)) {
        if (onComplete) onComplete();
        return;
    }
    Show(std::move(onComplete));
}

void RateAppController::Show(std::function<void()> onComplete) {
    MobileUI* ui = MobileUI::Instance();
    if (RateAppPopup* popup = ui ? ui->RateApp() : nullptr)
        popup->Show(std::move(onComplete));
    else if (onComplete)
        onComplete();
}

}  // namespace Game::Mobile
