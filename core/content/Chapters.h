#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/content/Chapter.h"

namespace Game {

/// The game's chapters, loaded from the packaged resource "GameChapters".
class Chapters : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "Chapters"; }
    /// The resource name.
    static constexpr std::string_view ResourceName = "GameChapters";

    std::shared_ptr<Chapter> barbershop;    ///< ChapterId::Barbershop
    std::shared_ptr<Chapter> tattooSalon;   ///< ChapterId::TattooSalon; may be absent
    std::shared_ptr<Chapter> creativeMode;  ///< ChapterId::CreativeMode; may be absent
    std::shared_ptr<Chapter> dreadCabin;    ///< ChapterId::DreadCabin; may be absent

    /// The chapter of an id; null for an id outside 1 to 4 or a chapter the list does not hold.
    std::shared_ptr<Chapter> GetChapter(Game::ChapterId id) const;
    /// -1 for a special-event chapter, else the scenario's index: the level number of analytics and ads.
    static int GetLevelId(const Chapter& chapter, const Scenario& scenario);
    /// Stars of all chapters in the user record.
    static int TotalCollectedStars();

    /// The chapters the list holds, in id order.
    std::vector<std::shared_ptr<Chapter>> AllChapters() const;

    ENGINE_FIELDS(Chapters, barbershop, tattooSalon, creativeMode, dreadCabin)
};

}  // namespace Game
