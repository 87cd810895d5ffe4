/*
 * Compares the props in both ear sockets when the game state changes, but only in the results
 * state and while the achievement can still be earned.
 */
#include "core/analytics/EarringAchievements.h"

#include "core/analytics/PropIdentityName.h"
#include "core/session/GameManager.h"
#include "vr_framework/grab/SnapZone.h"

namespace Game {

void EarringAchievements::OnStarted() {
    if (_subscribed) return;
    if (auto* manager = GameManager::Instance()) {
        // Set only when a manager exists, so a later start could still subscribe.
        _subscribed = true;
        _stateChanged = manager->OnGameStateChanged().SubscribeScoped(
                [this](GameManager::State) { CheckForSymmetryAchievement(); });
    }
}

void EarringAchievements::CheckForSymmetryAchievement() {
    const auto* manager = GameManager::Instance();
    if (!manager || manager->CurrentState() != GameManager::State::Results) return;
    if (!AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_13)) return;
    CheckMatchingEarrings(HeldPropName(zoneLeft.Get()), HeldPropName(zoneRight.Get()));
}

}  // namespace Game
