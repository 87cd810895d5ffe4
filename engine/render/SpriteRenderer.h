#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
struct RecordFields;

class Material;
class Mesh;
class Sprite;

/// Draws a sprite as a quad in the object's XY plane with a tint and optional flips.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    /// The sprite (null draws nothing).
    std::shared_ptr<Sprite> GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    /// Tint.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Mirrors horizontally.
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    /// Mirrors vertically.
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    /// The quad drawn this frame (rebuilt on each call).
    std::shared_ptr<Mesh> BuildMesh() const;

    Bounds WorldBounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& items) const override;

private:
    friend struct RecordFields<SpriteRenderer>;  // serialized fields, listed where the type registers
    std::shared_ptr<Sprite> _sprite;
    Color _color{1, 1, 1, 1};
    bool _flipX = false, _flipY = false;
    mutable std::shared_ptr<Mesh> _mesh;
    mutable std::shared_ptr<Material> _drawMaterial;
};

}  // namespace engine
