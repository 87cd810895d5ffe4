#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace Game {

class BatchSpriteRenderer;
class BatchSpriteRenderersController;

/// Draws the small sprites on the salon's tools (the grower cans' labels and the like) in one batch: every
/// BatchSpriteRenderer placed below the tools goes through one common material and atlas.
class BatchToolsController {
public:
    /// The name part of the common material.
    static constexpr const char* MaterialNamePart = "GrowerCans";

    /// Batches the batch sprite renderers below tools (inactive ones included).
    explicit BatchToolsController(const std::vector<engine::GameObject*>& tools);
    ~BatchToolsController();
    BatchToolsController(const BatchToolsController&) = delete;
    BatchToolsController& operator=(const BatchToolsController&) = delete;

    /// Destroys the atlases and the common material; safe to call twice.
    void OnDestroyed();

    /// "CustomBatchMat GrowerCans (Instance)", or null when nothing was batched.
    std::shared_ptr<engine::Material> CommonMaterial() const;
    /// Sprite renderers now drawn through the common material.
    int BatchedCount() const { return _batched; }

private:
    std::unique_ptr<BatchSpriteRenderersController> _controller;
    int _batched = 0;
};

}  // namespace Game
