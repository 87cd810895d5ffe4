#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// How a buffer stores one pixel; every texture format maps onto one of these.
enum class PixelLayout { RGBA8, ARGB8, RGB8, R8, RG8, RGBAF, RF, RGF, None };

/// Bytes per pixel of a layout.
int BytesPerPixel(PixelLayout layout);
/// A layout of 8-bit channels.
bool IsByteLayout(PixelLayout layout);
/// Reading a byte as a colour and writing it back gives the byte again (checked once, not assumed), so copying
/// the bytes of a byte layout into the same layout is what Get then Set would write.
bool BytesRoundTrip();

/// Pixels of one texture in their stored layout, row 0 at the bottom (v = 0), slices one after another.
class PixelBuffer {
public:
    PixelBuffer() = default;
    /// Zero-filled buffer (transparent black).
    PixelBuffer(int width, int height, int depth, PixelLayout layout);
    /// The same, in the given storage (resized; a large enough one allocates nothing).
    PixelBuffer(int width, int height, int depth, PixelLayout layout, std::vector<std::uint8_t> storage);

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

namespace pixel {
inline std::uint8_t ToByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}
constexpr float kInv255 = 1.0f / 255.0f;
}  // namespace pixel

// Inline: painting and blits call these once per texel.
inline Color PixelBuffer::Get(int index) const {
    const std::uint8_t* p = _bytes.data() + static_cast<std::size_t>(index) * _bpp;
    switch (_layout) {
        case PixelLayout::RGBA8:
            return Color(p[0] * pixel::kInv255, p[1] * pixel::kInv255, p[2] * pixel::kInv255, p[3] * pixel::kInv255);
        case PixelLayout::ARGB8:
            return Color(p[1] * pixel::kInv255, p[2] * pixel::kInv255, p[3] * pixel::kInv255, p[0] * pixel::kInv255);
        case PixelLayout::RGB8:
            return Color(p[0] * pixel::kInv255, p[1] * pixel::kInv255, p[2] * pixel::kInv255, 1.0f);
        // Single- and two-channel formats read back with the missing channels as the GPU does.
        case PixelLayout::R8:
            return Color(p[0] * pixel::kInv255, 0.0f, 0.0f, 1.0f);
        case PixelLayout::RG8:
            return Color(p[0] * pixel::kInv255, p[1] * pixel::kInv255, 0.0f, 1.0f);
        case PixelLayout::RGBAF: {
            float f[4];
            std::memcpy(f, p, 16);
            return Color(f[0], f[1], f[2], f[3]);
        }
        case PixelLayout::RF: {
            float f;
            std::memcpy(&f, p, 4);
            return Color(f, 0.0f, 0.0f, 1.0f);
        }
        case PixelLayout::RGF: {
            float f[2];
            std::memcpy(f, p, 8);
            return Color(f[0], f[1], 0.0f, 1.0f);
        }
        case PixelLayout::None:
            break;
    }
    return Color(0.0f, 0.0f, 0.0f, 0.0f);
}

inline void PixelBuffer::Set(int index, const Color& c) {
    std::uint8_t* p = _bytes.data() + static_cast<std::size_t>(index) * _bpp;
    switch (_layout) {
        case PixelLayout::RGBA8:
            p[0] = pixel::ToByte(c.r);
            p[1] = pixel::ToByte(c.g);
            p[2] = pixel::ToByte(c.b);
            p[3] = pixel::ToByte(c.a);
            break;
        case PixelLayout::ARGB8:
            p[0] = pixel::ToByte(c.a);
            p[1] = pixel::ToByte(c.r);
            p[2] = pixel::ToByte(c.g);
            p[3] = pixel::ToByte(c.b);
            break;
        case PixelLayout::RGB8:
            p[0] = pixel::ToByte(c.r);
            p[1] = pixel::ToByte(c.g);
            p[2] = pixel::ToByte(c.b);
            break;
        case PixelLayout::R8:
            p[0] = pixel::ToByte(c.r);
            break;
        case PixelLayout::RG8:
            p[0] = pixel::ToByte(c.r);
            p[1] = pixel::ToByte(c.g);
            break;
        case PixelLayout::RGBAF: {
            const float f[4] = {c.r, c.g, c.b, c.a};
            std::memcpy(p, f, 16);
            break;
        }
        case PixelLayout::RF:
            std::memcpy(p, &c.r, 4);
            break;
        case PixelLayout::RGF: {
            const float f[2] = {c.r, c.g};
            std::memcpy(p, f, 8);
            break;
        }
        case PixelLayout::None:
            break;
    }
}

}  // namespace engine
