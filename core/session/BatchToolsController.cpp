/*
 * Gathers the batch sprite renderers found below a set of tools, skipping null tools, and hands
 * the list to one owned BatchSpriteRenderersController. Teardown and the common material are
 * forwarded to that controller.
 */
#include "core/session/BatchToolsController.h"

#include "core/session/BatchSpriteRenderer.h"
#include "core/session/BatchSpriteRenderersController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace Game {

BatchToolsController::BatchToolsController(const std::vector<engine::GameObject*>& tools) {
    std::vector<engine::Ref<BatchSpriteRenderer>> renderers;
    for (engine::GameObject* tool : tools)
        if (tool)
            for (BatchSpriteRenderer* renderer : tool->GetComponentsInChildren<BatchSpriteRenderer>(true)) {
                renderers.emplace_back(renderer);
                // A renderer without a sprite still joins the list but is not counted, so the
                // count can be smaller than the list.
                if (renderer->Sprite()) ++_batched;
            }
    _controller = std::make_unique<BatchSpriteRenderersController>(renderers, MaterialNamePart, 0);
}

BatchToolsController::~BatchToolsController() { OnDestroyed(); }

void BatchToolsController::OnDestroyed() {
    if (_controller) _controller->OnDestroyed();
}

std::shared_ptr<engine::Material> BatchToolsController::CommonMaterial() const {
    return _controller ? _controller->CommonMaterial() : nullptr;
}

}  // namespace Game
