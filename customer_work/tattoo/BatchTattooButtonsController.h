#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Game {

class BatchSpriteRenderer;
class BatchSpriteRenderersController;
class StencilsGroupButton;

/// Batches the stencil selector's bookmark icons together with its other sprites (those drawn mirrored).
class BatchTattooButtonsController {
public:
    BatchTattooButtonsController(const std::vector<engine::Ref<StencilsGroupButton>>& buttons,
                                 const std::vector<engine::Ref<engine::SpriteRenderer>>& extraSprites);
    ~BatchTattooButtonsController();
    BatchTattooButtonsController(const BatchTattooButtonsController&) = delete;
    BatchTattooButtonsController& operator=(const BatchTattooButtonsController&) = delete;

    /// Destroys the atlases and the common material.
    void OnDestroyed();
    const BatchSpriteRenderersController& Controller() const { return *_controller; }

private:
    std::vector<engine::Ref<BatchSpriteRenderer>> _renderers;
    std::unique_ptr<BatchSpriteRenderersController> _controller;
};

}  // namespace Game
