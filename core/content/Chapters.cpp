#include "core/content/Chapters.h"

namespace Game {

std::shared_ptr<Chapter> Chapters::GetChapter(Game::ChapterId id) const {
    return id == Game::ChapterId::Barbershop ? barbershop : nullptr;
}

int Chapters::GetLevelId(const Chapter& chapter, const Scenario& scenario) {
    return chapter.isSpecialEvent ? -1 : scenario.ScenarioIndex();
}

int Chapters::TotalCollectedStars() { return IO::Loaders::userData->TotalCollectedStars(); }

}  // namespace Game
