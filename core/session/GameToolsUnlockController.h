#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/session/UnlocksConfig.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"

namespace Game {

class GameTool;

/// Where a tool stands in the unlock progression; recomputed from the stars and the progress record, never saved.
enum class UnlockToolState : int { None = 0, Locked = 10, ReadyToClaim = 20, Claimed = 30, Unlocked = 40 };

/// One unlockable scene tool with its table entry and its current state.
class ToolUnlockData {
public:
    ToolUnlockData(GameTool* tool, std::shared_ptr<UnlockEntry> entry);

    engine::Ref<GameTool> Tool;
    std::shared_ptr<UnlockEntry> Entry;
    UnlockToolState CurrentState = UnlockToolState::None;

    int TotalStarsToUnlock() const { return Entry ? Entry->totalStarsToUnlock : 0; }
    /// "{tool name}. Total ☆ to unlock: {n}".
    std::string ToString() const;
};

/// What the unlock states do to the tools in the scene: the edition that locks and presents tools provides it.
class IToolUnlockEffects {
public:
    virtual ~IToolUnlockEffects() = default;
    /// A new list record was made for its tool.
    virtual void InitToolData(ToolUnlockData& data) = 0;
    /// The state was stored; show it in the scene.
    virtual void ApplyState(ToolUnlockData& data, UnlockToolState state) = 0;
    /// Present the tool as newly claimed.
    virtual void HighlightAsANewClaimedTool(ToolUnlockData& data) = 0;
    /// The presented tool was picked up.
    virtual void OnToolGrabbed(ToolUnlockData& data) = 0;
    /// The event raised when the tool is picked up, or null.
    virtual engine::Event<>* GrabbedEventOf(ToolUnlockData& data) = 0;
    /// An older claimed tool became unlocked: the grabbers forget remote candidates.
    virtual void ClearRemoteGrabbables() = 0;
};

/// Keeps the salon's tool unlocks up to date. Once the session manager is ready it builds the unlock table from the
/// remote progression list and the authored registry, lists every scene tool that has an entry (sorted by stars) and
/// derives each tool's state; it re-derives them after every addition of stars and at every new customer. Claimed
/// and unlocked tools are written to the progress record at once. It sits on a child of the session manager's object,
/// which reaches it through GameManager::UnlockController.
///
/// This class holds the progression itself; what a state does to a tool in the scene (hiding it, locking it behind
/// an advertisement, presenting the newest claimed tool in its holder) belongs to the edition, which installs its
/// scene effects (SetSceneEffects). Without them, states are only recorded.
class GameToolsUnlockController : public engine::MonoBehaviour {
public:
    std::shared_ptr<UnlockToolsRegistry> unlockToolsRegistry;

    /// Recomputes every state: locked below the stars, else unlocked, claimed or ready to claim from the progress
    /// record; the newest claimed tool is presented, older claimed ones become unlocked (saved); unlocked entries
    /// leave the list for good. Raises OnToolsToUnlockUpdated.
    virtual void UpdateToolsToUnlock();
    /// Adds the entry's tool to the claimed tools and saves.
    void StoreClaimedTool(const UnlockEntry& entry);
    /// The listed entry of this very scene tool is stored as claimed; nothing when it is not listed.
    void StoreClaimedTool(GameTool* tool);
    /// Adds the entry's tool to the unlocked tools and saves.
    void StorePreviouslyUnlockedTool(const ToolUnlockData& data);
    bool IsToolClaimed(const UnlockEntry& entry) const;
    bool IsToolClaimed(const ToolUnlockData& data) const;
    bool IsUnlocked(const ToolUnlockData& data) const;
    /// The first table entry, in table order, above totalStars; null when none.
    std::shared_ptr<UnlockEntry> FindNextToolToUnlock(int totalStars) const;
    /// The table entry just before entry (by identity); null for the first, an absent one or a table of fewer than 2.
    std::shared_ptr<UnlockEntry> FindPreviousEntry(const UnlockEntry* entry) const;
    /// The table entry just after entry; null for the last or an absent one.
    std::shared_ptr<UnlockEntry> FindNextEntry(const UnlockEntry* entry) const;
    /// The last table entry; null for an empty table.
    std::shared_ptr<UnlockEntry> GetLastUnlockEntry() const;
    /// The stars collected in the session manager's current chapter (0 without one).
    int CurrentStarsAmount() const;
    /// The presented tool was picked up: it is saved as unlocked and no longer presented.
    void LastClaimedToolGrabbed();

    /// The unlock table (empty until the start routine built it).
    const UnlocksConfig& Unlocks() const { return *_unlocksConfig; }
    /// The listed tools in stars order (unlocked ones have left it).
    const std::vector<std::shared_ptr<ToolUnlockData>>& ToolsToUnlock() const { return _toolsToUnlock; }
    /// The tool presented as newly claimed, or null.
    const ToolUnlockData* LastClaimedTool() const { return _lastClaimedTool.get(); }
    /// Stores state and applies it to the scene; nothing when unchanged. std::out_of_range naming "state" for a value
    /// outside the enumeration.
    void ShowState(ToolUnlockData& data, UnlockToolState state);
    /// Raised after every re-evaluation.
    engine::Event<>& OnToolsToUnlockUpdated() { return _onToolsToUnlockUpdated; }
    /// Re-evaluations so far.
    int UpdateCount() const { return _updateCount; }
    /// True once the table and the list are built.
    bool IsInitialized() const { return _initialized; }

    /// Installs the edition's scene effects, owned by owner (forgotten once owner is destroyed); the listed tools are
    /// initialised for them and every state is applied afresh.
    void SetSceneEffects(IToolUnlockEffects* effects, engine::Object* owner);

    void OnStarted() override;

    ENGINE_FIELDS(GameToolsUnlockController, unlockToolsRegistry)

private:
    engine::Routine StartRoutine();
    void InitToolsToUnlock();
    IToolUnlockEffects* Effects() const { return _effectsOwner ? _effects : nullptr; }

    std::vector<std::shared_ptr<ToolUnlockData>> _toolsToUnlock;
    std::shared_ptr<UnlocksConfig> _unlocksConfig = std::make_shared<UnlocksConfig>();
    std::shared_ptr<ToolUnlockData> _lastClaimedTool;
    IToolUnlockEffects* _effects = nullptr;
    engine::Ref<engine::Object> _effectsOwner;
    engine::ScopedSubscription _grabbed;  // the presented tool's grabbed event
    engine::Event<> _onToolsToUnlockUpdated;
    engine::ScopedSubscription _scoreUpdated, _stateChanged;
    int _updateCount = 0;
    bool _initialized = false;
};

}  // namespace Game
