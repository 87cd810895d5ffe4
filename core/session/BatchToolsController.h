#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace Game {

/// Draws the small sprites on the salon's tools (the grower cans' labels and the like) through one shared unlit
/// transparent material, so that they batch: each sprite renderer below the tools gets a child "BatchedRenderer"
/// with a quad of its sprite and the common material, and the sprite renderer itself is switched off. Renderers
/// that show the same sprite share one quad. The sprites are taken to share one texture (an atlas); a sprite of
/// another texture keeps drawing as a sprite, with a warning. Without sprites it makes no material.
class BatchToolsController {
public:
    /// The name part of the common material.
    static constexpr const char* MaterialNamePart = "GrowerCans";

    /// Batches the sprite renderers below tools (inactive ones included).
    explicit BatchToolsController(const std::vector<engine::GameObject*>& tools);
    ~BatchToolsController();
    BatchToolsController(const BatchToolsController&) = delete;
    BatchToolsController& operator=(const BatchToolsController&) = delete;

    /// Destroys the common material; safe to call twice.
    void OnDestroyed();

    /// "CustomBatchMat GrowerCans (Instance)", or null when nothing was batched.
    const std::shared_ptr<engine::Material>& CommonMaterial() const { return _material; }
    /// Sprite renderers now drawn through the common material.
    int BatchedCount() const { return _batched; }

private:
    std::shared_ptr<engine::Material> _material;
    int _batched = 0;
};

}  // namespace Game
