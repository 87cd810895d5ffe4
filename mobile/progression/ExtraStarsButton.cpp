/*
 * Grants bonus stars for a rewarded ad and plays their reveal. A click hides the parent screen's
 * continue holder and asks for the ad; success adds the score and starts RewardRoutine, which
 * pulses the reward, shows the stars, triggers the screen's transitions and then brings the holder
 * back through Continue. A failed or unavailable ad restores the holder directly, so the player
 * can move on.
 */
#include "mobile/progression/ExtraStarsButton.h"

#include <string>

#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mobile/progression/UnlockProgressBar.h"
#include "mobile/progression/UnlockToolScreen.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/StarsTransitionController.h"
#include "mobile/ui/UiTweens.h"

namespace Game::Mobile {

int ExtraStarsButton::ExtraStarsAmount() { return UnlockProgressBar::ExtraStarsAmount(); }

void ExtraStarsButton::Init(UnlockToolScreen* screen) {
    // The parent is replaced on every call, while the label and the click listener are set up only
    // once.
    _parentScreen = screen;
    if (_bound) return;
    _bound = true;
    engine::Ref<ExtraStarsButton> self(this);
    // The amount is read inside the callback, once GlobalManager reports ready, rather than during
    // Init; an amount of 5 gives the label "+5".
    if (GlobalManager* global = GlobalManager::Instance())
        global->RunWhenReady([self] {
            if (ExtraStarsButton* b = self.Get())
                if (engine::Text* t = b->buttonText.Get()) t->SetText("+" + std::to_string(ExtraStarsAmount()));
        });
    if (engine::Button* b = button.Get())
        b->OnClick().AddListener([self] {
            if (ExtraStarsButton* e = self.Get()) e->HandleClick();
        });
}

void ExtraStarsButton::Show() {
    SetActive(true);
    SetButtonVisible(true);
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
}

void ExtraStarsButton::Hide() {
    SetActive(false);
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
}

void ExtraStarsButton::SetActive(bool active) { GetGameObject()->SetActive(active); }

void ExtraStarsButton::SetButtonVisible(bool visible) {
    if (engine::Button* b = button.Get()) b->GetGameObject()->SetActive(visible);
}

void ExtraStarsButton::HandleClick() {
    // Disabled before anything else so that a second click cannot ask for another ad; Show enables
    // it again.
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    HudServices::PlayClick(true);
    if (UnlockToolScreen* screen = _parentScreen.Get()) screen->SetContinueButtonHolderVisible(false);
    engine::Ref<ExtraStarsButton> self(this);
    const bool shown = HudServices::ShowRewardedAd(ExtraStarsPlacement, [self](bool success) {
        ExtraStarsButton* e = self.Get();
        if (!e) return;
        if (success)
            e->AddExtraStarsAndContinue(ExtraStarsAmount());
        else if (UnlockToolScreen* screen = e->_parentScreen.Get())
            screen->SetContinueButtonHolderVisible(true);
    });
    // With no ad to wait for, the holder hidden above returns right away.
    if (!shown) {
        HudServices::ShowNoAdsToast();
        if (UnlockToolScreen* screen = _parentScreen.Get()) screen->SetContinueButtonHolderVisible(true);
    }
}

void ExtraStarsButton::AddExtraStarsAndContinue(int amount) {
    // An amount of 0 or less skips both the score and the animation and only restores the continue
    // holder.
    if (amount <= 0) {
        Continue();
        return;
    }
    // The score is added before the routine starts, so the stars count even if the animation is
    // cut short.
    if (GameManager* manager = GameManager::Instance()) manager->GetGameScoreCalculator().AddScore(amount);
    StartCoroutine(RewardRoutine());
}

engine::Tween ExtraStarsButton::AnimateFinalResult() {
    return PulseScale(rewardHolder.Get(), scaleRewardHolderValue, scaleRewardHolderTime, scaleRewardHolderEase,
                      scaleRewardHolderCycles);
}

engine::Routine ExtraStarsButton::RewardRoutine() {
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    co_await engine::Wait::Seconds(delayBeforeReward);
    engine::Tween pulse = AnimateFinalResult();
    // The lambda points at the local tween, which lives in the coroutine frame and so stays valid
    // while the routine is suspended. The wait follows the tween itself, not a fixed time.
    const engine::Tween* pulseRef = &pulse;
    co_await engine::Wait::Until([pulseRef] { return !pulseRef->IsAlive(); });
    // The screen is looked up after the waits, since it may have been destroyed during them.
    UnlockToolScreen* screen = _parentScreen.Get();
    StarsTransitionController* transition = screen ? screen->StarsTransition() : nullptr;
    if (transition) transition->Cleanup();
    SetButtonVisible(false);
    // The extra wait belongs to the star display; without an amount or a transition the routine
    // goes straight on to the screen's transitions.
    if (ExtraStarsAmount() != 0 && transition) {
        transition->ShowExtraStars(ExtraStarsAmount(), extraStarsPointsHolder.Get());
        co_await engine::Wait::Seconds(showExtraStarsTime);
    }
    // Fetched again because the screen may have gone during the wait above; the older pointer must
    // not be used past it.
    if ((screen = _parentScreen.Get())) {
        screen->TriggerStarsTransition();
        screen->ShowExtraStarsTransition();
    }
    co_await engine::Wait::Seconds(delayAfterReward);
    Continue();
}

void ExtraStarsButton::Continue() {
    if (UnlockToolScreen* screen = _parentScreen.Get()) screen->SetContinueButtonHolderVisible(true);
}

}  // namespace Game::Mobile
