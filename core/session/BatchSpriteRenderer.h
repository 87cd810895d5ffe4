#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace Game {

/// Marks a sprite renderer whose sprite is drawn as a quad of one shared atlas through a common material (see
/// BatchSpriteRenderersController), so that many small icons cost one draw.
class BatchSpriteRenderer : public engine::MonoBehaviour {
public:
    /// Mirror the quad left to right (and turn it 180 degrees about x and z).
    bool Flip = false;
    /// Where the sprite sits in the atlas, 0..1 units.
    engine::Rect UV;

    /// The sprite renderer on this object (looked up once).
    engine::SpriteRenderer* GetSpriteRenderer();
    /// The sprite renderer's current sprite, and its texture (null when none).
    std::shared_ptr<engine::Sprite> Sprite();
    std::shared_ptr<engine::Texture> Texture();
    /// True when the current sprite differs from the one UV was last set for.
    bool IsSpriteUpdated();
    /// Records the sprite UV was set for.
    void SetLastActiveSprite(std::shared_ptr<engine::Sprite> sprite) { _lastActiveSprite = std::move(sprite); }

    /// Makes this renderer's quad ("BatchedRendererQuad") from its sprite's extents and UV, destroying the last.
    std::shared_ptr<engine::Mesh> CreateQuad();
    /// Draws quad with material in place of the sprite: the first time through a new child "BatchedRenderer"
    /// (the sprite renderer goes off), later by swapping the child's mesh.
    void ReplaceDrawing(std::shared_ptr<engine::Mesh> quad, std::shared_ptr<engine::Material> material);
    /// The child's mesh renderer, once made.
    engine::MeshRenderer* BatchRenderer() const { return _batchRenderer.Get(); }
    engine::MeshFilter* BatchFilter() const { return _batchFilter.Get(); }

    void OnDestroyed() override;

    ENGINE_FIELDS(BatchSpriteRenderer, Flip)

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool _lookedUp = false;
    std::shared_ptr<engine::Mesh> _quad;
    engine::Ref<engine::MeshFilter> _batchFilter;
    engine::Ref<engine::MeshRenderer> _batchRenderer;
    std::shared_ptr<engine::Sprite> _lastActiveSprite;
};

}  // namespace Game
