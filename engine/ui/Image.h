#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
struct RecordFields;

class Sprite;
class Texture;

/// A sprite drawn in a rectangle, whole, nine-sliced, tiled or partly filled.
class Image : public Graphic {
public:
    /// How the sprite fills the rectangle.
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    /// How a filled image grows.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Image() = default;
    /// The sprite (may be null: a plain colour rectangle).
    std::shared_ptr<Sprite> GetSprite() const { return _sprite; }
    /// Sets the sprite.
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    /// Fill style.
    Type GetType() const { return _type; }
    /// Sets the fill style.
    void SetType(Type type) { _type = type; }
    /// Fill method of Filled images.
    FillMethod GetFillMethod() const { return _fillMethod; }
    /// Sets the fill method.
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    /// Share shown, 0..1.
    float FillAmount() const { return _fillAmount; }
    /// Sets the share shown (clamped to 0..1; NaN gives 0).
    void SetFillAmount(float amount);
    /// Edge or corner the fill starts from.
    int FillOrigin() const { return _fillOrigin; }
    /// Sets the fill origin.
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    /// Radial fills run clockwise.
    bool FillClockwise() const { return _fillClockwise; }
    /// Sets the radial direction.
    void SetFillClockwise(bool value) { _fillClockwise = value; }
    /// Keeps the sprite's aspect ratio inside the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    /// Sets preserve aspect.
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    /// Sizes the rectangle to the sprite's texels.
    void SetNativeSize();

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

/// A texture drawn in a rectangle through a uv window.
class RawImage : public Graphic {
public:
    RawImage() = default;
    /// The texture (may be null).
    std::shared_ptr<Texture> GetTexture() const { return _texture; }
    /// Sets the texture.
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    /// Area of the texture shown, in uv.
    Rect UvRect() const { return _uvRect; }
    /// Sets the uv window.
    void SetUvRect(Rect uv) { _uvRect = uv; }

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
