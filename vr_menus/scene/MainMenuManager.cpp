/*
 * Sends the menu's exit event on destruction unless OnApplicationQuit ran first, and unlocks an
 * achievement through a timed coroutine.
 */
#include "vr_menus/scene/MainMenuManager.h"

#include "core/analytics/AchievementsHub.h"
#include "core/analytics/GameplayEventSenders.h"
#include "engine/routine/Wait.h"

namespace Game {

void MainMenuManager::OnDestroyed() {
    Singleton::OnDestroyed();
    if (!isAppQuitting) Lumbrix::Analytics::MainMenuExitAnalytics::TrackEvent(startSceneTime);
}

void MainMenuManager::CheckAFK() {
    // Each call made while the achievement is still achievable starts its own countdown.
    if (AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_1)) StartCoroutine(AfkCountdown());
}

engine::Routine MainMenuManager::AfkCountdown() {
    co_await engine::Wait::Seconds(AfkSeconds);
    AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_1);
}

}  // namespace Game
