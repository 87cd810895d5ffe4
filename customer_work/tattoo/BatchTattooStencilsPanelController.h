#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace Game {

class BatchSpriteRenderer;
class BatchSpriteRenderersController;
class StencilsPanel;

/// Batches the images of the stencil panel's slots, in slot order; drawn one step after the tabs.
class BatchTattooStencilsPanelController {
public:
    explicit BatchTattooStencilsPanelController(const StencilsPanel& panel);
    ~BatchTattooStencilsPanelController();
    BatchTattooStencilsPanelController(const BatchTattooStencilsPanelController&) = delete;
    BatchTattooStencilsPanelController& operator=(const BatchTattooStencilsPanelController&) = delete;

    /// Batches again when the shown group's first design differs from the batched one.
    void OnUpdateActiveGroup();
    /// Destroys the atlases and the common material.
    void OnDestroyed();
    const BatchSpriteRenderersController& Controller() const { return *_controller; }

private:
    std::vector<engine::Ref<BatchSpriteRenderer>> _renderers;
    std::unique_ptr<BatchSpriteRenderersController> _controller;
};

}  // namespace Game
