/*
 * Swaps a renderer's shared materials between its own set, captured in Setup, and a ghost set of
 * equal length. Setup has to run before SetActive can change the look.
 */
#include "mobile/tools/GhostToolView.h"

#include "engine/render/Renderer.h"
#include "mobile/tools/MobileActiveTool.h"

namespace Game::Mobile {

void GhostToolView::Setup(engine::Renderer* renderer, const MobileActiveToolConfig& config) {
    _rend = renderer;
    if (!renderer) return;
    _defaultMats = renderer->SharedMaterials();
    // One entry per material slot: three own materials give three ghost entries.
    _ghostMats.assign(_defaultMats.size(), config.ghostMaterial);
}

void GhostToolView::SetActive(bool ghost) {
    _ghost = ghost;
    engine::Renderer* r = _rend.Get();
    // Without a ghost material the tool keeps its own look.
    if (!r || (ghost && (_ghostMats.empty() || !_ghostMats.front()))) return;
    r->SetSharedMaterials(ghost ? _ghostMats : _defaultMats);
}

}  // namespace Game::Mobile
