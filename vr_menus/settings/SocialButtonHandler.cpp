/*
 * Reports rate-us clicks and hovers, and times the change from the reward panel back to the
 * rate-us panel. EnableRewardPanel keeps at most one AfterReview routine, whose stored handle lets
 * a later call cancel it. HideRewardWhenReady separately hides the reward panel once the
 * GlobalManager is ready.
 */
#include "vr_menus/settings/SocialButtonHandler.h"

#include "core/analytics/GameplayEventSenders.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Wait.h"

namespace Game {

void SocialButtonHandler::RateUsClick() { Lumbrix::Analytics::RateUsAnalytics::RateClick(); }
void SocialButtonHandler::RateUsHover() { Lumbrix::Analytics::RateUsAnalytics::RateHover(); }

engine::Routine SocialButtonHandler::HideRewardWhenReady() {
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    if (engine::GameObject* reward = panelRateUsReward.Get()) reward->SetActive(false);
}

void SocialButtonHandler::EnableRewardPanel(bool flag) {
    // Cancelling first restarts the wait. With the default delays, a true at 0 s and another at
    // 0.1 s give one change, at about 1.35 s.
    CancelFlamethrowerRewardRoutine();
    if (flag) _flamethrowerRewardRoutine = StartCoroutine(AfterReview());
}

void SocialButtonHandler::CancelFlamethrowerRewardRoutine() {
    StopCoroutine(_flamethrowerRewardRoutine);
    _flamethrowerRewardRoutine = {};
}

// Nothing hooks EnableRewardPanel to the platform's focus event in this game, so there is no hook to remove
// after the review.
engine::Routine SocialButtonHandler::AfterReview() {
    co_await engine::Wait::Seconds(RewardStartDelay);
    engine::GameObject* effect = particleObject.Get();
    // A missing template or target skips only the effect; the panels still change after the second
    // wait.
    if (engine::Transform* target = particleTarget.Get(); effect && target)
        engine::Object::Instantiate(effect, target->Position(), engine::Quaternion::Euler(0, -50, -90));
    co_await engine::Wait::Seconds(delayTillPanelChange);
    ChangePanelsAfterReward();
}

void SocialButtonHandler::ChangePanelsAfterReward() {
    if (engine::GameObject* rateUs = panelRateUs.Get()) rateUs->SetActive(true);
    if (engine::GameObject* reward = panelRateUsReward.Get()) reward->SetActive(false);
}

}  // namespace Game
