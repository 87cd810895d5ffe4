/*
 * Ties a scene tool to its variant context and lock panel, and keeps its place in the tool
 * registry in step with being enabled. Initialisation runs once, on creation or earlier if a
 * variant question comes first. Matching against a ToolId compares the kind and then the variant,
 * which the context reports as a plain integer.
 */
#include "core/session/GameTool.h"

#include <stdexcept>
#include <typeinfo>

#include "core/session/GameTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game {

void GameTool::OnCreated() { TryToInitialize(); }

void GameTool::TryToInitialize() {
    if (_initialized) return;
    // Set before the lookups, so a call that comes back here during Init, for example through
    // ToolContext, returns at once instead of binding twice.
    _initialized = true;
    _context = GetGameObject()->GetComponent<IGameToolContext>();
    _adsLockPanel = GetGameObject()->GetComponentInChildren<IToolAdsLockPanel>(true);
    if (!_adsLockPanel)
        throw std::runtime_error("Tool " + GetGameObject()->Name() + " has no ToolAdsLockPanel below it");
    _adsLockPanel->Init(*this);
}

IGameToolContext* GameTool::ToolContext() {
    TryToInitialize();
    return _context;
}

void GameTool::OnEnabled() {
    // A tool may come before the registry in scene order; it then waits and joins the registry when it appears.
    if (auto* tools = GameTools::Instance())
        tools->AddAvailableTool(this);
    else
        GameTools::AddPendingTool(this);
}

void GameTool::OnDisabled() {
    // The tool may have been enabled before or after the registry appeared, so it leaves both
    // lists.
    GameTools::RemovePendingTool(this);
    if (auto* tools = GameTools::Instance()) tools->RemoveAvailableTool(this);
}

// The kind is compared first, so a ToolId of another kind gives false without reaching the
// throwing branches of HasTargetContext.
bool GameTool::IsSame(const ToolId& toolId) { return toolType == toolId.toolType && HasTargetContext(toolId); }

bool GameTool::HasTargetContext(const ToolId& toolId) {
    TryToInitialize();
    if (!_context) return true;
    int wanted = 0;
    switch (toolId.toolType) {
        case ToolType::ColorSpray:
            wanted = static_cast<int>(toolId.sprayColor);
            break;
        case ToolType::DecalCan:
            wanted = static_cast<int>(toolId.decalType);
            break;
        case ToolType::Grower:
            wanted = static_cast<int>(toolId.growerType);
            break;
        case ToolType::Trimmer:
            wanted = static_cast<int>(toolId.trimmerType);
            break;
        default:
            throw std::out_of_range(
                    "toolType: a tool with a context must be a ColorSpray, DecalCan, Grower or Trimmer");
    }
    const auto variant = _context->Variant(toolId.toolType);
    if (!variant) throw std::bad_cast();
    return *variant == wanted;
}

engine::Vector3 GameTool::GetVisualCenterPos() const {
    return visualCenterPoint ? visualCenterPoint->Position() : GetTransform()->Position();
}

std::string GameTool::ToString() const { return GetGameObject()->Name(); }

}  // namespace Game
