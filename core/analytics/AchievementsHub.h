#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
    bool IsUsed(const std::string& id) const;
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

/// A checklist of exact item ids whose completion unlocks an achievement.
class AchievementChecklist {
public:
    AchievementChecklist(Achievement achievement, std::vector<std::string> names, bool logUse)
        : _achievement(achievement), _items(std::move(names)), _logUse(logUse) {}
    /// The 13 spray colours (ACHIEVEMENT_19), the four trimmer variants (ACHIEVEMENT_18) and the twelve glasses
    /// (ACHIEVEMENT_12, by PropID name).
    static AchievementChecklist Colors();
    static AchievementChecklist Trimmers();
    static AchievementChecklist Glasses();

    /// Marks the item (logging "===>>> used: " and its id when the list logs), then unlocks the achievement once
    /// every item is marked; true when the item was on the list and not yet marked.
    bool Use(const std::string& id);
    void Clear() { _items.Clear(); }
    const ItemChecklist& Items() const { return _items; }

private:
    Achievement _achievement;
    ItemChecklist _items;
    bool _logUse;
};

/// Five different tools let go within 5 seconds of the first, none of them switched on (ACHIEVEMENT_20).
class ToolReleaseWindow {
public:
    static constexpr float WindowSeconds = 5.0f;
    /// A tool was released; `triggered` says whether it was switched on since its grab. `now` is game time in
    /// seconds; the list empties 5 seconds after its first entry. Nothing is collected once the achievement is won.
    void OnToolReleased(const std::string& toolName, bool triggered, float now);

private:
    struct Released {
        std::string name;
        bool triggered;
    };
    std::vector<Released> _toolList;
    float _toolListStart = -1;
};

/// Results reached with the same earring (PropID names; empty when a socket is empty) in both ears
/// (ACHIEVEMENT_13).
void CheckMatchingEarrings(const std::string& leftEarring, const std::string& rightEarring);
/// The bell completed with these glasses on (ACHIEVEMENT_16 for Glasses_5); empty when none.
void CheckRaveGlasses(const std::string& glassesPropId);

/// The spray bindings of authored events (ACHIEVEMENT_10 and ACHIEVEMENT_11).
struct SprayAchievements {
    static void CheckForBubbleAchievement();
    static void CheckForGrowAchievement();
};

}  // namespace Game
