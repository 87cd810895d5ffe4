#pragma once

namespace engine {

/// Pixel layouts of CPU textures.
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5, RGB24 = 3, R8 = 63, RG16 = 62, RGBAFloat = 20 };

/// Pixel layouts of render textures.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RFloat = 14,
    RGFloat = 12,
    ARGBFloat = 11,
    R8 = 16,
    RG16 = 25,
    Default = 7
};

/// Colour space of render-texture reads and writes.
enum class RenderTextureReadWrite { Default = 0, Linear = 1, sRGB = 2 };

/// Sampling filter.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

/// What sampling does outside 0..1.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

/// Shape of a texture.
enum class TextureDimension { Tex2D = 2, Tex3D = 3 };

}  // namespace engine
