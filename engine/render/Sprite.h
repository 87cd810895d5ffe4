#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderAsset.h"

namespace engine {

class Texture;

/// A rectangle of a texture drawn as a quad by sprite renderers and UI images.
class Sprite : public RenderAsset {
public:
    /// A sprite of rect (texels) of texture, pivot in 0..1 of the rect, pixelsPerUnit texels per world unit.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = Vector2(0.5f, 0.5f),
           float pixelsPerUnit = 100.0f, std::string name = "Sprite")
        : RenderAsset(std::move(name)),
          _texture(std::move(texture)),
          _rect(rect),
          _pivot(pivot),
          _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

    /// The texture (null when destroyed).
    std::shared_ptr<Texture> GetTexture() const { return _texture; }
    /// Area of the texture, texels.
    Rect GetRect() const { return _rect; }
    /// Pivot in 0..1 of the rect.
    Vector2 Pivot() const { return _pivot; }
    /// Texels per world unit.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    /// True when the sprite sits in a packed sprite atlas (its texture is the atlas, its rect its place there).
    bool Packed() const { return _packed; }
    void SetPacked(bool packed) { _packed = packed; }
    /// World size of the sprite.
    Vector2 Size() const { return Vector2(_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit); }

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    bool _packed = false;
};

}  // namespace engine
