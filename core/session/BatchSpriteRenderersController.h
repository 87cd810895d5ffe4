#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Material;
class Texture;
class Texture2D;
}  // namespace engine

namespace Game {

class BatchSpriteRenderer;

/// Draws a list of batch sprite renderers through one common unlit transparent material ("M_UnlitTransparent")
/// and one atlas: the sprites' packed atlas when the first sprite is packed, else one built at run time (with a
/// warning). Renderers showing the same sprite share one quad. Its textures and material live until OnDestroyed.
class BatchSpriteRenderersController {
public:
    /// Side of a built atlas, texels.
    static constexpr int kAtlasSize = 1024;
    /// Texels between the textures of a built atlas.
    static constexpr int kAtlasPadding = 4;

    /// Batches the renderers; an empty list makes no material. The material is named "CustomBatchMat " +
    /// materialNamePart + " (Instance)" and drawn renderQueueOffset after the packaged material's queue.
    BatchSpriteRenderersController(const std::vector<engine::Ref<BatchSpriteRenderer>>& renderers,
                                   std::string materialNamePart, int renderQueueOffset);
    ~BatchSpriteRenderersController();
    BatchSpriteRenderersController(const BatchSpriteRenderersController&) = delete;
    BatchSpriteRenderersController& operator=(const BatchSpriteRenderersController&) = delete;

    /// Batches again when the first renderer's sprite has changed since its UV was set.
    void UpdateAtlasTexture(const std::vector<engine::Ref<BatchSpriteRenderer>>& renderers);
    /// Destroys the built atlases and the common material; safe to call twice.
    void OnDestroyed();

    /// The common material (null while nothing was batched).
    const std::shared_ptr<engine::Material>& CommonMaterial() const { return _material; }
    /// The atlases built at run time so far.
    const std::vector<std::shared_ptr<engine::Texture2D>>& TemporaryTextures() const { return _textures; }

private:
    const std::shared_ptr<engine::Material>& Material();
    void InitRenderers(const std::vector<engine::Ref<BatchSpriteRenderer>>& renderers);
    std::shared_ptr<engine::Texture> AtlasTexture(const std::vector<BatchSpriteRenderer*>& renderers);

    std::string _materialNamePart;
    int _renderQueueOffset = 0;
    std::shared_ptr<engine::Material> _material;
    std::vector<std::shared_ptr<engine::Texture2D>> _textures;
};

}  // namespace Game
