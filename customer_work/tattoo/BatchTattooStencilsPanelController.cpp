/*
 * Batches the icons of the stencil panel's slots through a shared controller. The renderers are
 * collected once at construction, and OnUpdateActiveGroup later passes the same list back to
 * refresh the atlas.
 */
#include "customer_work/tattoo/BatchTattooStencilsPanelController.h"

#include "core/session/BatchSpriteRenderer.h"
#include "core/session/BatchSpriteRenderersController.h"
#include "customer_work/tattoo/StencilSlot.h"
#include "customer_work/tattoo/StencilsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

BatchTattooStencilsPanelController::BatchTattooStencilsPanelController(const StencilsPanel& panel) {
    for (const auto& slot : panel.Slots())
        if (slot && slot->IconRenderer()) {
            engine::GameObject* image = slot->IconRenderer()->GetGameObject();
            // A batch component already on the icon is reused, so a panel that is batched again
            // does not gather duplicates.
            auto* batch = image->GetComponent<BatchSpriteRenderer>();
            _renderers.emplace_back(batch ? batch : image->AddComponent<BatchSpriteRenderer>());
        }
    _controller = std::make_unique<BatchSpriteRenderersController>(_renderers, "TattooStencilsPanel", 1);
}

BatchTattooStencilsPanelController::~BatchTattooStencilsPanelController() { OnDestroyed(); }

// Slots added to the panel after construction are not in this list and take no part in the update.
void BatchTattooStencilsPanelController::OnUpdateActiveGroup() { _controller->UpdateAtlasTexture(_renderers); }

void BatchTattooStencilsPanelController::OnDestroyed() { _controller->OnDestroyed(); }

}  // namespace Game
