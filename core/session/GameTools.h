#pragma once

#include <string>
#include <vector>

#include "core/content/ToolId.h"
#include "core/utils/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Game {

class GameTool;

/// The scene's tool registry: the tools currently enabled, every tool ever enabled while it lived, and the pick,
/// use and drop events.
class GameTools final : public Quendal::Utils::Singleton<GameTools> {
public:
    static constexpr const char* PickEventType = "Pick";
    static constexpr const char* UseEventType = "Use";
    static constexpr const char* DropEventType = "Drop";

    /// Appends to AvailableTools and AllTools, each unless present.
    void AddAvailableTool(GameTool* tool);
    /// Removes from AvailableTools (it stays in AllTools).
    void RemoveAvailableTool(GameTool* tool);
    void FirePickEvent(GameTool* tool) { FireEvent(_onPickTool, tool, PickEventType); }
    void FireUseEvent(GameTool* tool) { FireEvent(_onUseTool, tool, UseEventType); }
    void FireDropEvent(GameTool* tool) { FireEvent(_onDropTool, tool, DropEventType); }
    /// Logs "{type}: {tool name}".
    void LogEvent(const std::string& eventType, GameTool* tool);
    /// The first tool of AllTools, in list order, that IsSame(toolId); false and null when none.
    bool FindTool(const ToolId& toolId, GameTool*& gameTool);
    /// Checks without effect.
    void ValidateTool(GameTool* newTool);

    engine::Event<GameTool*>& OnPickTool() { return _onPickTool; }
    engine::Event<GameTool*>& OnUseTool() { return _onUseTool; }
    engine::Event<GameTool*>& OnDropTool() { return _onDropTool; }
    /// Tools currently enabled (live ones).
    std::vector<GameTool*> AvailableTools() const;
    /// Every tool enabled while the registry lived (live ones).
    std::vector<GameTool*> AllTools() const;

    /// A tool enabled while no registry exists waits here and joins the registry that appears next.
    static void AddPendingTool(GameTool* tool);
    /// A disabled or destroyed tool leaves the waiting list.
    static void RemovePendingTool(GameTool* tool);

    void OnCreated() override;

private:
    void FireEvent(engine::Event<GameTool*>& event, GameTool* tool, const char* eventType);

    std::vector<engine::Ref<GameTool>> _availableTools, _allTools;
    engine::Event<GameTool*> _onPickTool, _onUseTool, _onDropTool;
    inline static std::vector<engine::Ref<GameTool>> _pending;
};

}  // namespace Game
