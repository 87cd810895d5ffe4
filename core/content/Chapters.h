#pragma once

#include <memory>
#include <string_view>

#include "core/content/Chapter.h"

namespace Game {

/// The game's chapters, loaded from the packaged resource "GameChapters".
class Chapters : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "Chapters"; }
    /// The resource name.
    static constexpr std::string_view ResourceName = "GameChapters";

    std::shared_ptr<Chapter> barbershop;

    /// The Barbershop chapter for Barbershop; null for any other id.
    std::shared_ptr<Chapter> GetChapter(Game::ChapterId id) const;
    /// -1 for a special-event chapter, else the scenario's index: the level number of analytics and ads.
    static int GetLevelId(const Chapter& chapter, const Scenario& scenario);
    /// Stars of all chapters in the user record.
    static int TotalCollectedStars();

    ENGINE_FIELDS(Chapters, barbershop)
};

}  // namespace Game
