#pragma once

#include "core/analytics/AchievementsHub.h"
#include "core/content/ChapterId.h"

namespace Zib::Corvella {

/// Unlocks the achievement of reaching a chapter: the tattoo salon and the creative mode have one each.
inline void UnlockChapterAchievement(Game::ChapterId id) {
    if (id == Game::ChapterId::TattooSalon) Game::AchievementsHub::UnlockAchievement(Game::Achievement::ACHIEVEMENT_3);
    if (id == Game::ChapterId::CreativeMode) Game::AchievementsHub::UnlockAchievement(Game::Achievement::ACHIEVEMENT_4);
}

}  // namespace Zib::Corvella
