#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/shell/Achievements.h"
#include "engine/content/EnumNames.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/routine/Routine.h"

namespace Game {

/// The game's 23 achievements; the value indexes the platform record.
enum class Achievement : int {
    ACHIEVEMENT_1,
    ACHIEVEMENT_2,
    ACHIEVEMENT_3,
    ACHIEVEMENT_4,
    ACHIEVEMENT_5,
    ACHIEVEMENT_6,
    ACHIEVEMENT_7,
    ACHIEVEMENT_8,
    ACHIEVEMENT_9,
    ACHIEVEMENT_10,
    ACHIEVEMENT_11,
    ACHIEVEMENT_12,
    ACHIEVEMENT_13,
    ACHIEVEMENT_14,
    ACHIEVEMENT_15,
    ACHIEVEMENT_16,
    ACHIEVEMENT_17,
    ACHIEVEMENT_18,
    ACHIEVEMENT_19,
    ACHIEVEMENT_20,
    ACHIEVEMENT_21,
    ACHIEVEMENT_22,
    ACHIEVEMENT_23
};
ENGINE_ENUM_NAMES(Achievement, ACHIEVEMENT_1, ACHIEVEMENT_2, ACHIEVEMENT_3, ACHIEVEMENT_4, ACHIEVEMENT_5, ACHIEVEMENT_6,
                  ACHIEVEMENT_7, ACHIEVEMENT_8, ACHIEVEMENT_9, ACHIEVEMENT_10, ACHIEVEMENT_11, ACHIEVEMENT_12,
                  ACHIEVEMENT_13, ACHIEVEMENT_14, ACHIEVEMENT_15, ACHIEVEMENT_16, ACHIEVEMENT_17, ACHIEVEMENT_18,
                  ACHIEVEMENT_19, ACHIEVEMENT_20, ACHIEVEMENT_21, ACHIEVEMENT_22, ACHIEVEMENT_23)

/// The achievements hub: maps them at boot, answers whether one can still be earned, and unlocks one or adds
/// progress to a counted one through the platform back end. State lives in memory for the process.
class AchievementsHub {
public:
    static bool IsAchievable(Achievement achievement);
    static void UnlockAchievement(Achievement achievement);
    static void AddCountAchievement(Achievement achievement);
    /// The boot's achievement step: map, wait a frame, install the back end and wait for its start.
    static engine::Routine AchievementReferences();
    /// The platform back end (the stub unless replaced).
    static std::shared_ptr<AchievementsImpl>& Impl();
    /// Maps the achievements at once and installs a back end (tests).
    static void SetUpForTests(std::shared_ptr<AchievementsImpl> impl);
};

/// A list of items to use once each; an item counts when its id equals an entry (exact, not a substring).
class ItemChecklist {
public:
    explicit ItemChecklist(std::vector<std::string> names) : _names(std::move(names)), _used(_names.size(), false) {}
    /// Marks the item; true when it was on the list and not yet marked.
    bool Mark(const std::string& id);
    bool AllUsed() const;
    void Clear() { std::fill(_used.begin(), _used.end(), false); }

private:
    std::vector<std::string> _names;
    std::vector<bool> _used;
};

/// The chair moved to both ends within 5 seconds (ACHIEVEMENT_6).
class ChairAchievements final : public engine::MonoBehaviour {
public:
    static constexpr float WindowSeconds = 5.0f;
    bool reachedMaxHeight = false;
    bool reachedMinHeight = false;
    /// Called by the chair controls each time they reach an end, after setting the flag of that end.
    void StartAchievementProgress();
    void ResetAchievementProgress();

private:
    engine::Routine Progress();
    bool _running = false;
    engine::Coroutine _routine;
};

/// The glasses, earring, spray and tool-usage conditions, fed with exact item ids by the tools and sockets.
class UsageAchievements {
public:
    UsageAchievements();
    /// A new customer: the colour and trimmer lists count within one customer.
    void OnNewCustomer();
    /// A grabbable was grabbed; true the first time only, so its trigger listener is subscribed once.
    bool ShouldSubscribe(std::uint64_t grabbableId);
    /// A spray can of this colour id was triggered (ACHIEVEMENT_19).
    void OnSprayTriggered(const std::string& colorId);
    /// A trimmer of this type id was triggered (ACHIEVEMENT_18).
    void OnTrimmerTriggered(const std::string& trimmerId);
    /// A tool was released; `triggered` says whether it was switched on since its grab (ACHIEVEMENT_20).
    /// `now` is game time in seconds; the list empties 5 seconds after its first entry.
    void OnToolReleased(const std::string& toolName, bool triggered, float now);
    /// Glasses of this PropID name went into the socket (ACHIEVEMENT_12 after all twelve).
    void OnGlassesAttached(const std::string& propId);
    /// The bell completed with these glasses on (ACHIEVEMENT_16 for Glasses_5); empty when none.
    void OnBellCompleted(const std::string& glassesPropId);
    /// Results reached with these earrings (PropID names, empty when a socket is empty) (ACHIEVEMENT_13).
    void OnResults(const std::string& leftEarring, const std::string& rightEarring);
    /// Spray bindings (ACHIEVEMENT_10, ACHIEVEMENT_11).
    static void CheckForBubbleAchievement();
    static void CheckForGrowAchievement();

    ItemChecklist colorCheck, trimmerCheck, glassesCheck;

private:
    struct Released {
        std::string name;
        bool triggered;
    };
    std::vector<Released> _toolList;
    float _toolListStart = -1;
    std::set<std::uint64_t> _subscribed;
};

}  // namespace Game
