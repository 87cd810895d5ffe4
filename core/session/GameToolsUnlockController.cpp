/*
 * Works out which tools are unlocked from the chapter's stars, the saved progress and the unlock
 * table. Once the game manager is ready, the start routine parses the table, pairs its entries
 * with the registered tools and subscribes to score changes and new customers, which recompute the
 * states. A tool can pass from locked through ready to claim and claimed to unlocked, after which
 * it leaves the list. Only one claimed tool is highlighted at a time, until it is grabbed or a
 * costlier one takes its place.
 */
#include "core/session/GameToolsUnlockController.h"

#include <algorithm>
#include <stdexcept>

#include "core/content/Chapter.h"
#include "core/io/Loaders.h"
#include "core/session/GameManager.h"
#include "core/session/GameTool.h"
#include "core/session/GameTools.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/io/Log.h"
#include "engine/routine/Wait.h"

namespace Game {

using IO::Loaders;

ToolUnlockData::ToolUnlockData(GameTool* tool, std::shared_ptr<UnlockEntry> entry)
    : Tool(tool), Entry(std::move(entry)) {}

std::string ToolUnlockData::ToString() const {
    const GameTool* tool = Tool.Get();
    return (tool ? tool->ToString() : std::string("none")) +
           ". Total \u2606 to unlock: " + std::to_string(TotalStarsToUnlock());
}

void GameToolsUnlockController::OnStarted() { StartCoroutine(StartRoutine()); }

engine::Routine GameToolsUnlockController::StartRoutine() {
    co_await engine::Wait::Until([] {
        const GameManager* manager = GameManager::Instance();
        return manager && manager->IsReady();
    });
    GameManager* manager = GameManager::Instance();
    if (!manager) co_return;
    const GlobalManager* global = GlobalManager::Instance();
    const auto config = global ? global->RemoteConfig() : nullptr;
    // Without a remote configuration the table is parsed from a default ProgressionConfig.
    _unlocksConfig =
            UnlocksConfig::Parse(config ? config->progression : ProgressionConfig{}, unlockToolsRegistry.get());
    InitToolsToUnlock();
    // Set before the first update, which would otherwise skip the states and only raise its event.
    _initialized = true;
    UpdateToolsToUnlock();
    _scoreUpdated =
            manager->GetGameScoreCalculator().OnGameScoreUpdated().SubscribeScoped([this] { UpdateToolsToUnlock(); });
    _stateChanged = manager->OnGameStateChanged().SubscribeScoped([this](GameManager::State state) {
        if (state == GameManager::State::NewCustomer) UpdateToolsToUnlock();
    });
}

void GameToolsUnlockController::SetSceneEffects(IToolUnlockEffects* effects, engine::Object* owner) {
    _effects = effects;
    _effectsOwner = effects ? owner : nullptr;
    if (!effects || !_initialized) return;  // the start applies them
    // The listed entries are prepared for the new effects, and the update below then shows their
    // states through them. Tools already unlocked have left the list and are not touched.
    for (auto& data : _toolsToUnlock) {
        effects->InitToolData(*data);
        data->CurrentState = UnlockToolState::None;
    }
    UpdateToolsToUnlock();
}

void GameToolsUnlockController::InitToolsToUnlock() {
    _toolsToUnlock.clear();
    GameTools* tools = GameTools::Instance();
    if (!tools) return;
    for (GameTool* tool : tools->AllTools()) {
        auto entry = _unlocksConfig->FindUnlockEntry(*tool);
        // A tool absent from the table gets no entry, so no state is shown for it here.
        if (!entry) continue;
        auto data = std::make_shared<ToolUnlockData>(tool, entry);
        if (IToolUnlockEffects* effects = Effects()) effects->InitToolData(*data);
        _toolsToUnlock.push_back(data);
        // A tool that costs no stars is recorded as claimed without any action by the player.
        if (entry->totalStarsToUnlock == 0) StoreClaimedTool(*entry);
    }
    // UpdateToolsToUnlock takes the last claimed entry as the newest, so the list must ascend by
    // cost. The sort is stable: tools of equal cost keep their registry order.
    std::stable_sort(_toolsToUnlock.begin(), _toolsToUnlock.end(),
                     [](const auto& a, const auto& b) { return a->TotalStarsToUnlock() < b->TotalStarsToUnlock(); });
}

void GameToolsUnlockController::ShowState(ToolUnlockData& data, UnlockToolState state) {
    switch (state) {
        case UnlockToolState::None:
        case UnlockToolState::Locked:
        case UnlockToolState::ReadyToClaim:
        case UnlockToolState::Claimed:
        case UnlockToolState::Unlocked:
            break;
        default:
            throw std::out_of_range("state");
    }
    // The effects see only real changes. Because each update first resets the states to None, a
    // listed tool's state is applied again every time.
    if (state == data.CurrentState) return;
    data.CurrentState = state;
    if (IToolUnlockEffects* effects = Effects()) effects->ApplyState(data, state);
}

// The steps build on each other's states, so their order matters. Example: with 10 stars, costs 0,
// 5, 10 and 15, and the first two recorded as claimed, 15 becomes Locked, 10 ReadyToClaim, and 0
// and 5 Claimed. The tool costing 5 is then highlighted as the newest, while the one costing 0
// becomes Unlocked, is saved and leaves the list.
void GameToolsUnlockController::UpdateToolsToUnlock() {
    ++_updateCount;
    if (_initialized) {
        // 1. Reset without any visible effect.
        for (auto& data : _toolsToUnlock) data->CurrentState = UnlockToolState::None;
        // 2. Locked above the stars (equal stars unlock).
        const int stars = CurrentStarsAmount();
        for (auto& data : _toolsToUnlock)
            if (data->TotalStarsToUnlock() > stars) ShowState(*data, UnlockToolState::Locked);
        // 3. The others from the progress record.
        for (auto& data : _toolsToUnlock) {
            // The star count wins over the record: at 3 stars a tool costing 10 stays Locked even
            // if it was claimed.
            if (data->CurrentState == UnlockToolState::Locked) continue;
            ShowState(*data, IsUnlocked(*data)      ? UnlockToolState::Unlocked
                             : IsToolClaimed(*data) ? UnlockToolState::Claimed
                                                    : UnlockToolState::ReadyToClaim);
        }
        // 4. The newest claimed tool is presented.
        std::shared_ptr<ToolUnlockData> newest;
        // The loop keeps the last match, so the newest is the costliest claimed tool, not the one
        // claimed latest in time.
        for (auto& data : _toolsToUnlock)
            if (data->CurrentState == UnlockToolState::Claimed) newest = data;
        if (newest) {
            // The old subscription goes first, so grabbing the previously highlighted tool no
            // longer counts as grabbing this one.
            _grabbed.Reset();
            _lastClaimedTool = newest;
            if (IToolUnlockEffects* effects = Effects()) {
                effects->HighlightAsANewClaimedTool(*newest);
                if (engine::Event<>* grabbed = effects->GrabbedEventOf(*newest))
                    _grabbed = grabbed->SubscribeScoped([this] { LastClaimedToolGrabbed(); });
            }
        }
        // 5. Every older claimed tool becomes unlocked and is saved so.
        bool metNewest = false;
        // Walking backwards meets the newest claimed tool first, which is left as it is.
        for (auto it = _toolsToUnlock.rbegin(); it != _toolsToUnlock.rend(); ++it) {
            ToolUnlockData& data = **it;
            if (data.CurrentState != UnlockToolState::Claimed) continue;
            if (!metNewest) {
                metNewest = true;
                continue;
            }
            ShowState(data, UnlockToolState::Unlocked);
            if (IToolUnlockEffects* effects = Effects()) effects->ClearRemoteGrabbables();
            StorePreviouslyUnlockedTool(data);
        }
        // 6. Unlocked entries leave the list for good.
        std::erase_if(_toolsToUnlock, [this](const auto& data) {
            const bool gone = data->CurrentState == UnlockToolState::Unlocked;
            // The shared pointer would keep the entry alive outside the list, so it is released
            // together with the grab subscription.
            if (gone && data == _lastClaimedTool) {
                _grabbed.Reset();
                _lastClaimedTool = nullptr;
            }
            return gone;
        });
    }
    // Raised even before initialisation, when no state has been worked out yet.
    _onToolsToUnlockUpdated.Invoke();
}

void GameToolsUnlockController::LastClaimedToolGrabbed() {
    if (!_lastClaimedTool) return;
    // The local copy keeps the data alive even if an update replaces _lastClaimedTool in the
    // meantime.
    const std::shared_ptr<ToolUnlockData> data = _lastClaimedTool;
    if (IToolUnlockEffects* effects = Effects()) effects->OnToolGrabbed(*data);
    _grabbed.Reset();
    // Only the record changes here; the entry turns Unlocked and leaves the list in a later
    // update.
    StorePreviouslyUnlockedTool(*data);
    _lastClaimedTool = nullptr;
}

void GameToolsUnlockController::StoreClaimedTool(const UnlockEntry& entry) {
    if (!entry.tool) return;
    Loaders::progress->AddClaimedTool(entry.tool->toolId);
    Loaders::SaveProgression();
}

// Only a tool still in the list can be claimed; null or an unlisted tool does nothing. The new
// state shows at the next update.
void GameToolsUnlockController::StoreClaimedTool(GameTool* tool) {
    for (const auto& data : _toolsToUnlock)
        if (data->Tool.Get() == tool && tool) {
            StoreClaimedTool(*data->Entry);
            return;
        }
}

void GameToolsUnlockController::StorePreviouslyUnlockedTool(const ToolUnlockData& data) {
    if (!data.Entry || !data.Entry->tool) return;
    Loaders::progress->AddUnlockedTool(data.Entry->tool->toolId);
    Loaders::SaveProgression();
}

bool GameToolsUnlockController::IsToolClaimed(const UnlockEntry& entry) const {
    return entry.tool && Loaders::progress->ContainsClaimedTool(entry.tool->toolId);
}

bool GameToolsUnlockController::IsToolClaimed(const ToolUnlockData& data) const {
    return data.Entry && IsToolClaimed(*data.Entry);
}

bool GameToolsUnlockController::IsUnlocked(const ToolUnlockData& data) const {
    return data.Entry && data.Entry->tool && Loaders::progress->ContainsUnlockedTool(data.Entry->tool->toolId);
}

// The first entry in table order that costs more than the total: with costs 0, 5 and 10 and a
// total of 5, the result is the entry for 10, since equal stars already unlock.
std::shared_ptr<UnlockEntry> GameToolsUnlockController::FindNextToolToUnlock(int totalStars) const {
    for (const auto& entry : _unlocksConfig->unlocks)
        if (totalStars < entry->totalStarsToUnlock) return entry;
    return nullptr;
}

// The first entry has no predecessor and gives null, as does one that is not in the table.
std::shared_ptr<UnlockEntry> GameToolsUnlockController::FindPreviousEntry(const UnlockEntry* entry) const {
    const auto& table = _unlocksConfig->unlocks;
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i].get() == entry) return table[i - 1];
    return nullptr;
}

std::shared_ptr<UnlockEntry> GameToolsUnlockController::FindNextEntry(const UnlockEntry* entry) const {
    const auto& table = _unlocksConfig->unlocks;
    // Written as i + 1 because size() - 1 would wrap around for an empty table.
    for (size_t i = 0; i + 1 < table.size(); ++i)
        if (table[i].get() == entry) return table[i + 1];
    return nullptr;
}

std::shared_ptr<UnlockEntry> GameToolsUnlockController::GetLastUnlockEntry() const {
    const auto& table = _unlocksConfig->unlocks;
    return table.empty() ? nullptr : table.back();
}

// Without a manager or chapter the count is 0, which leaves tools with a positive cost locked.
int GameToolsUnlockController::CurrentStarsAmount() const {
    const GameManager* manager = GameManager::Instance();
    const auto chapter = manager ? manager->CurrentChapter() : nullptr;
    return chapter ? chapter->CollectedStarsInThisChapter() : 0;
}

}  // namespace Game
