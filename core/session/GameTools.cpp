/*
 * Keeps the scene's tools in two lists, one that a tool leaves when disabled and one that keeps
 * it, plus a static waiting list for tools that come before the registry. On creation the registry
 * takes over the waiting tools that are still enabled.
 */
#include "core/session/GameTools.h"

#include <algorithm>

#include "core/session/GameTool.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace Game {

namespace {

bool Contains(const std::vector<engine::Ref<GameTool>>& list, GameTool* tool) {
    return std::any_of(list.begin(), list.end(), [tool](const engine::Ref<GameTool>& t) { return t.Get() == tool; });
}

// Builds a fresh vector, so a caller can go through it while tools join or leave the registry.
std::vector<GameTool*> Live(const std::vector<engine::Ref<GameTool>>& list) {
    std::vector<GameTool*> out;
    for (const auto& t : list)
        if (t) out.push_back(t.Get());
    return out;
}

}  // namespace

void GameTools::OnCreated() {
    Singleton::OnCreated();
    // A duplicate that did not become the instance must leave the waiting list alone.
    if (Instance() != this) return;
    auto pending = std::move(_pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _pending.clear();
    for (auto& tool : pending)
        if (tool && tool->IsActiveAndEnabled()) AddAvailableTool(tool.Get());
}

void GameTools::AddPendingTool(GameTool* tool) {
    if (!Contains(_pending, tool)) _pending.emplace_back(tool);
}

void GameTools::RemovePendingTool(GameTool* tool) {
    // Entries whose tool no longer exists go in the same pass.
    std::erase_if(_pending, [tool](const engine::Ref<GameTool>& t) { return !t || t.Get() == tool; });
}

void GameTools::AddAvailableTool(GameTool* tool) {
    if (!Contains(_availableTools, tool)) _availableTools.emplace_back(tool);
    // A tool enabled again is still listed here and keeps its first position, which FindTool's
    // order depends on.
    if (!Contains(_allTools, tool)) _allTools.emplace_back(tool);
}

void GameTools::RemoveAvailableTool(GameTool* tool) {
    std::erase_if(_availableTools, [tool](const engine::Ref<GameTool>& t) { return t.Get() == tool; });
}

void GameTools::FireEvent(engine::Event<GameTool*>& event, GameTool* tool, const char*) { event.Invoke(tool); }

void GameTools::LogEvent(const std::string& eventType, GameTool* tool) {
    engine::Log::Info(eventType + ": " + (tool ? tool->GetGameObject()->Name() : std::string("null")), tool);
}

bool GameTools::FindTool(const ToolId& toolId, GameTool*& gameTool) {
    for (GameTool* tool : Live(_allTools))
        if (tool->IsSame(toolId)) {
            gameTool = tool;
            return true;
        }
    gameTool = nullptr;
    return false;
}

void GameTools::ValidateTool(GameTool* newTool) {
    if (newTool) newTool->TryToInitialize();
}

std::vector<GameTool*> GameTools::AvailableTools() const { return Live(_availableTools); }

std::vector<GameTool*> GameTools::AllTools() const { return Live(_allTools); }

}  // namespace Game
