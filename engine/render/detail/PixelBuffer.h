#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine::detail {

/// How a buffer stores one pixel; every texture format maps onto one of these.
enum class PixelLayout { RGBA8, ARGB8, RGB8, R8, RG8, RGBAF, RF, RGF, None };

/// Bytes per pixel of a layout.
int BytesPerPixel(PixelLayout layout);

/// Pixels of one texture in their stored layout, row 0 at the bottom (v = 0), slices one after another.
class PixelBuffer {
public:
    PixelBuffer() = default;
    /// Zero-filled buffer (transparent black).
    PixelBuffer(int width, int height, int depth, PixelLayout layout);

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Depth() const { return _depth; }
    PixelLayout Layout() const { return _layout; }
    int PixelCount() const { return _width * _height * _depth; }
    /// Stored bytes.
    std::vector<std::uint8_t>& Bytes() { return _bytes; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

    /// Pixel by linear index (unchecked).
    Color Get(int index) const;
    /// Writes a pixel by linear index, clamping to the layout's range (unchecked).
    void Set(int index, const Color& c);
    /// Pixel at (x, y, z), coordinates clamped into the buffer.
    Color GetClamped(int x, int y, int z = 0) const;
    /// Bilinear sample at texture coordinate (u, v) of slice z, texel centres at (i + 0.5) / size.
    Color SampleBilinear(float u, float v, bool repeat, int z = 0) const;
    /// Sets every pixel to c.
    void Fill(const Color& c);

private:
    int _width = 0, _height = 0, _depth = 0;
    PixelLayout _layout = PixelLayout::None;
    int _bpp = 0;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine::detail
