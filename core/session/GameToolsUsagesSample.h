#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace Game {

class GameTool;

/// An example listener of the tool registry: when it starts it binds every available tool and follows the pick, use
/// and drop events; a picked spray can or decal can is bound at once.
class GameToolsUsagesSample final : public engine::MonoBehaviour {
public:
    void OnStarted() override;

    void OnPickTool(GameTool* tool);
    void OnUseTool(GameTool*) {}
    void OnDropTool(GameTool*) {}

private:
    engine::ScopedSubscription _pick, _use, _drop;
};

}  // namespace Game
