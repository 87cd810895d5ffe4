/*
 * Gathers the selector's sprites into one batch, bookmark icons first and then the extra sprites,
 * and hands them to a shared batching controller. Empty references and buttons without an icon are
 * left out.
 */
#include "customer_work/tattoo/BatchTattooButtonsController.h"

#include "core/session/BatchSpriteRenderer.h"
#include "core/session/BatchSpriteRenderersController.h"
#include "customer_work/tattoo/StencilsGroupButton.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

namespace {

// An existing batch component is reused, so building the controller again does not add a second
// one; its flip is set either way.
BatchSpriteRenderer* BatchOn(engine::SpriteRenderer* sprite, bool flip) {
    auto* batch = sprite->GetGameObject()->GetComponent<BatchSpriteRenderer>();
    if (!batch) batch = sprite->GetGameObject()->AddComponent<BatchSpriteRenderer>();
    batch->Flip = flip;
    return batch;
}

}  // namespace

BatchTattooButtonsController::BatchTattooButtonsController(
        const std::vector<engine::Ref<StencilsGroupButton>>& buttons,
        const std::vector<engine::Ref<engine::SpriteRenderer>>& extraSprites) {
    for (const auto& button : buttons)
        if (button && button->IconRenderer()) _renderers.emplace_back(BatchOn(button->IconRenderer(), false));
    for (const auto& sprite : extraSprites)
        if (sprite) _renderers.emplace_back(BatchOn(sprite.Get(), true));
    _controller = std::make_unique<BatchSpriteRenderersController>(_renderers, "TattooGroupButtons", 0);
}

// Cleanup is forwarded here while _controller still exists, so an owner may simply drop this
// object.
BatchTattooButtonsController::~BatchTattooButtonsController() { OnDestroyed(); }

void BatchTattooButtonsController::OnDestroyed() { _controller->OnDestroyed(); }

}  // namespace Game
