#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/routine/Routine.h"

namespace Game {

/// One platform achievement.
struct AchievementItem {
    std::uint32_t id = 0;  ///< position in its enumeration, from 0
    bool achieved = false;
    std::string name;
    std::string description;

    AchievementItem() = default;
    /// An entry of id.
    AchievementItem(std::uint32_t itemId, bool isAchieved) : id(itemId), achieved(isAchieved) {}
    /// "ACHIEVEMENT_" followed by id + 1.
    std::string AchievementAPIName() const { return "ACHIEVEMENT_" + std::to_string(id + 1); }
    /// "id:… name:…, achieved:…, desc:…, apiName:…".
    std::string ToString() const {
        return "id:" + std::to_string(id) + " name:" + name + ", achieved:" + (achieved ? "True" : "False") +
               ", desc:" + description + ", apiName:" + AchievementAPIName();
    }
};

/// The achievement registry.
class Achievements {
public:
    /// Set by nobody in this edition.
    static bool& IsReady() {
        static bool ready = false;
        return ready;
    }
    /// The map.
    static std::vector<AchievementItem>& AchievementsList() {
        static std::vector<AchievementItem> map;
        return map;
    }
    /// One unachieved entry per value of the named enumeration E, ids 0, 1, 2 ….
    template <class E>
    static void MapAchievements() {
        auto& map = AchievementsList();
        map.clear();
        const auto count = engine::EnumNames<E>::All().size();
        for (std::size_t i = 0; i < count; ++i) map.emplace_back(static_cast<std::uint32_t>(i), false);
    }
    /// The achieved flag of the entry at the value; std::out_of_range outside the map.
    template <class E>
    static bool IsAchievementAchieved(E achievement) {
        return AchievementsList()
                .at(static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(achievement)))
                .achieved;
    }
};

/// The achievement back end; the base implements nothing.
class AchievementsImpl {
public:
    virtual ~AchievementsImpl() = default;
    /// Sets the back end up.
    virtual engine::Routine Init() { throw std::logic_error("The method or operation is not implemented."); }
    /// Unlocks one.
    virtual void UnlockAchievement(const AchievementItem&) {
        throw std::logic_error("The method or operation is not implemented.");
    }
    /// Adds progress to one.
    virtual void AddAchievementProgress(const AchievementItem&, std::uint64_t) {
        throw std::logic_error("The method or operation is not implemented.");
    }
    /// Clears all.
    virtual void ClearAchievements() { throw std::logic_error("The method or operation is not implemented."); }
};

/// The back end of this edition: no platform, nothing happens.
class AchievementsStubImpl final : public AchievementsImpl {
public:
    engine::Routine Init() override;
    void UnlockAchievement(const AchievementItem&) override {}
    void AddAchievementProgress(const AchievementItem&, std::uint64_t) override {}
    void ClearAchievements() override {}
};

}  // namespace Game
