/*
 * Binds tools through TryToInitialize, the available ones at start and two kinds again when
 * picked. The subscriptions are members because their callbacks capture this and must not outlive
 * the component.
 */
#include "core/session/GameToolsUsagesSample.h"

#include "core/session/GameTool.h"
#include "core/session/GameTools.h"

namespace Game {

void GameToolsUsagesSample::OnStarted() {
    GameTools* tools = GameTools::Instance();
    // Without a registry at start the component stays idle.
    if (!tools) return;
    _pick = tools->OnPickTool().SubscribeScoped([this](GameTool* tool) { OnPickTool(tool); });
    _use = tools->OnUseTool().SubscribeScoped([this](GameTool* tool) { OnUseTool(tool); });
    _drop = tools->OnDropTool().SubscribeScoped([this](GameTool* tool) { OnDropTool(tool); });
    for (GameTool* tool : tools->AvailableTools()) tool->TryToInitialize();
}

void GameToolsUsagesSample::OnPickTool(GameTool* tool) {
    if (!tool) return;
    if (tool->GetToolType() == ToolType::ColorSpray || tool->GetToolType() == ToolType::DecalCan)
        tool->TryToInitialize();
}

}  // namespace Game
