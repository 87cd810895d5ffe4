#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/TextureFormat.h"
#include "engine/render/PixelBuffer.h"

namespace engine::detail {

/// Samples a texture onto every texel of a target as Texture::Sample would at the texel centres, giving the same
/// bytes, but fast: the coordinate, wrap and filter work is done once per column and once per row (sampling is
/// separable), same layouts copy bytes, and 8-bit RGBA filters in SIMD registers with the same float operations.
class BlitSampler {
public:
    /// Prepares sampling `source` (its slice 0) with its filter and wrap mode onto a width x height target, with
    /// the texture coordinate of texel centre (x, y) being ((x + 0.5) / width, (y + 0.5) / height) * scale + offset.
    BlitSampler(const PixelBuffer& source, FilterMode filter, TextureWrapMode wrap, int width, int height,
                Vector2 scale, Vector2 offset);

    /// Writes rows [firstRow, firstRow + rowCount) of `target`, which is width x height.
    void Rows(PixelBuffer& target, int firstRow, int rowCount) const;
    /// True when every target texel is exactly its source texel, so Rows copies whole rows.
    bool IsIdentity() const { return _identity; }

    /// Four target columns of a bilinear row: whether each blends a texel with its right-hand neighbour, and their
    /// horizontal weights, each repeated for the four channels.
    struct AdjacentQuad {
        float tx[16] = {};
        bool adjacent = false;
    };

private:
    // One axis of the sample: the two texels blended and the weight of the second (bilinear), or one texel
    // (point). `bad` marks a coordinate that is not finite: such texels take the source's first texel.
    struct Tap {
        int a = 0, b = 0;
        float t = 0.0f;
        bool bad = false;
    };
    static std::vector<Tap> Axis(int targetSize, int sourceSize, float scale, float offset, FilterMode filter,
                                 TextureWrapMode wrap);
    // Everything about the sampling that follows from the sizes, filter, wrap and mapping alone. Blits repeat a few
    // geometries (the same resize every evaluation), so it is made once and kept in a small per-thread cache.
    struct Geometry {
        std::vector<Tap> columns, rows;
        std::vector<AdjacentQuad> quads;  ///< bilinear only: per four columns, for the 8-bit rows
        bool straight = false;            ///< every texel maps onto the source texel of the same index
        bool anyBadColumn = false;        ///< some column's coordinate is not finite
    };
    static std::shared_ptr<const Geometry> GeometryFor(int sourceWidth, int sourceHeight, FilterMode filter,
                                                       TextureWrapMode wrap, int width, int height, Vector2 scale,
                                                       Vector2 offset);

    void GeneralRow(PixelBuffer& target, int y) const;
    void Rgba8Row(PixelBuffer& target, int y) const;

    const PixelBuffer& _source;
    bool _point = false;
    int _width = 0, _height = 0;
    std::shared_ptr<const Geometry> _geometry;
    bool _identity = false;
};

}  // namespace engine::detail
