/*
 * Scores a finished session by dispatching on the chapter's result type to the hair rules, the
 * stencil calculator or a dread comparison, and reports achievements on the way. Hair figures are
 * read once into a HairMatch that every step shares. Adding the stars to the saved total is a
 * separate step, AddScore, which the caller makes with the returned score.
 */
#include "core/scoring/GameScoreCalculator.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/content/Chapter.h"
#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/io/Loaders.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/TattooScoreCalculator.h"
#include "core/shell/GlobalManager.h"
#include "engine/io/Log.h"

namespace Game {

void GameScoreCalculator::TryHardAchievement(bool hair, bool tattoo) {
    if (hair && tattoo && _achievements && _achievements->IsAchievable(TryHardAchievementId))
        _achievements->UnlockAchievement(TryHardAchievementId);
}

void GameScoreCalculator::BaldEagleAchievement(bool bald) {
    // This counts rather than unlocks, so scoring the same bald session twice adds two while the
    // achievement remains achievable.
    if (bald && _achievements && _achievements->IsAchievable(BaldEagleAchievementId))
        _achievements->AddCountAchievement(BaldEagleAchievementId);
}

namespace {
GameScoreCalculator::DreadScore& DefaultDreadScore() {
    // A function-local static is constructed on first use, so another file's static initialiser
    // can install the default without depending on initialisation order.
    static GameScoreCalculator::DreadScore score;
    return score;
}
}  // namespace

void GameScoreCalculator::SetDefaultDreadScore(DreadScore score) { DefaultDreadScore() = std::move(score); }

int GameScoreCalculator::CalculateScore(const Chapter& chapter, const Scenario& scenario,
                                        const CharacterResult& expectedResult, CharacterBase* character,
                                        const SculptableHair* hair) {
    // Returns before the hair is read, so special events touch no achievement.
    if (chapter.isSpecialEvent) return MaxScore;
    const HairMatch match = HairMatch::Of(hair);
    // Runs ahead of the switch, so it applies to every result type, even one that then throws.
    BaldEagleAchievement(_hairstyle.BaldEagleAchievementCheck(expectedResult, match));
    switch (chapter.chapterResultType) {
        case ResultType::Hairstyle: {
            // Hairstyle chapters have no tattoo half, so that condition is passed as met.
            TryHardAchievement(_hairstyle.TryhardAchievementCheck(match), true);
            return _hairstyle.CalculateScore(expectedResult, match);
        }
        case ResultType::Tattoo: {
            const int hs = _hairstyle.CalculateScore(expectedResult, match);
            // Without a stencil calculator the tattoo half counts as met, and untouched hair alone
            // earns the achievement.
            TryHardAchievement(_hairstyle.TryhardAchievementCheck(match), !_tattoo || _tattoo->TryHardTattooCheck());
            if (!_tattoo) {
                engine::Log::Warning("No tattoo score calculator was given; the tattoo chapter scores no stencil.");
                // A fresh calculator has no stencils recorded, so the hair score still earns its
                // share.
                TattooScoreCalculator none;
                return none.CalculateScore(expectedResult, hs);
            }
            return _tattoo->CalculateScore(expectedResult, hs);
        }
        case ResultType::Creative:
            return MaxScore;
        case ResultType::Dreads: {
            // This calculator's own comparison wins over the shared default; binding a reference
            // avoids copying the function object.
            const DreadScore& score = _dreadScore ? _dreadScore : DefaultDreadScore();
            if (!score) {
                engine::Log::Warning("No dread comparison is set; the dread session scores 0.");
                return 0;
            }
            return score(character, scenario);
        }
    }
    throw std::out_of_range("chapterResultType " + std::to_string(static_cast<int>(chapter.chapterResultType)) +
                            " is not a result type");
}

void GameScoreCalculator::AddScore(int addScore) {
    GlobalManager* global = GlobalManager::Instance();
    if (!global || !global->CurrentChapter()) return;
    IO::Loaders::UserData::UserChapterData* record = nullptr;
    try {
        // Only the lookup is inside the try, so an out_of_range thrown by saving or by a listener
        // is not mistaken for a missing record.
        record = &global->CurrentChapter()->GetChapterUserData();
    } catch (const std::out_of_range& e) {
        engine::Log::Warning(std::string("No saved record for the current chapter: ") + e.what());
        return;
    }
    // The total is unsigned in the save file: a negative addition must not wrap it round to billions.
    const std::int64_t total = static_cast<std::int64_t>(record->collectedStars) + addScore;
    if (total < 0)
        engine::Log::Warning("Taking " + std::to_string(-addScore) + " stars from a total of " +
                             std::to_string(record->collectedStars) + " would go below zero; the total stays at 0.");
    // With 5 stars, adding -7 gives -2 and stores 0; the upper bound stops the cast from wrapping.
    record->collectedStars = static_cast<std::uint32_t>(std::clamp<std::int64_t>(total, 0, UINT32_MAX));
    IO::Loaders::SaveUser();
    // Raised after the save, so listeners read the new total.
    _onGameScoreUpdated.Invoke();
}

void GameScoreCalculator::Reset() {
    if (_tattoo) _tattoo->Reset();
}

}  // namespace Game
