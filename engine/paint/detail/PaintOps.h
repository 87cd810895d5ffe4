#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/RectInt.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/paint/BlendMode.h"

namespace engine {
class PixelBuffer;
class Texture;
}  // namespace engine

namespace engine::detail {

class TexelIndex;
class TexelRaster;

/// One texture of one mesh placed in the world, ready to take strokes.
struct PaintSurface {
    PixelBuffer* pixels = nullptr;          ///< written
    const PixelBuffer* original = nullptr;  ///< for ReplaceOriginal; may be null (then nothing changes)
    const TexelIndex* index = nullptr;
    const TexelRaster* raster = nullptr;  ///< the same texels, found per stroke, while the index is not built
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    Matrix4x4 worldToLocal = Matrix4x4::Identity();
    RectInt* touched = nullptr;  ///< when set, grown to hold every texel written
    const PixelBuffer* mask = nullptr;  ///< when set, its red channel scales the strength (read at the same place)
};

/// What every brush shares.
struct BrushTint {
    Color color{1, 1, 1, 1};
    float opacity = 1.0f;   ///< already multiplied by the hit's pressure
    float hardness = 1.0f;  ///< falloff exponent 1 / hardness over the normalised distance; larger is harder
    Vector4 channelMask{1, 1, 1, 1};
    BlendMode blendMode = BlendMode::AlphaBlend;
};

/// A sphere swept from `from` to `to` (equal for a point hit), in world space.
struct SphereStroke {
    Vector3 from, to;
    float radius = 0.1f;  ///< world units
    BrushTint tint;
};

/// A texture projected along the rotation's forward axis.
struct DecalStroke {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float radius = 0.1f;               ///< half the decal's side, world units
    Vector3 scale{1, 1, 1};            ///< x = -1 mirrors the decal
    float angle = 0.0f;                ///< degrees about the projection axis
    const Texture* texture = nullptr;  ///< colour (white when null)
    const Texture* shape = nullptr;    ///< coverage from its alpha (full when null)
    BrushTint tint;
};

/// Paints a sphere stroke; returns the texels changed.
int ApplySphere(const PaintSurface& surface, const SphereStroke& stroke);
/// Paints a decal stroke; returns the texels changed.
int ApplyDecal(const PaintSurface& surface, const DecalStroke& stroke);
/// The falloff of a brush at normalised distance d (0 centre, 1 rim).
float Falloff(float d, float hardness);

}  // namespace engine::detail
