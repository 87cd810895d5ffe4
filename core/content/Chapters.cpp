/*
 * Finds chapters by id, lists those present and passes the star total on from the user record.
 */
#include "core/content/Chapters.h"

namespace Game {

std::shared_ptr<Chapter> Chapters::GetChapter(Game::ChapterId id) const {
    switch (id) {
        case Game::ChapterId::Barbershop: return barbershop;
        case Game::ChapterId::TattooSalon: return tattooSalon;
        case Game::ChapterId::CreativeMode: return creativeMode;
        case Game::ChapterId::DreadCabin: return dreadCabin;
    }
    // Reached only by values outside the enumerators, such as ChapterId{9}.
    return nullptr;
}

std::vector<std::shared_ptr<Chapter>> Chapters::AllChapters() const {
    std::vector<std::shared_ptr<Chapter>> all;
    // The order written here is the order of the result, so it has to follow the ids.
    for (const auto& chapter : {barbershop, tattooSalon, creativeMode, dreadCabin})
        if (chapter) all.push_back(chapter);
    return all;
}

int Chapters::GetLevelId(const Chapter& chapter, const Scenario& scenario) {
    return chapter.isSpecialEvent ? -1 : scenario.ScenarioIndex();
}

int Chapters::TotalCollectedStars() { return IO::Loaders::userData->TotalCollectedStars(); }

}  // namespace Game
