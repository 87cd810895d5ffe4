/*
 * Sizes, zeroes, samples and fills the storage behind a PixelBuffer. BytesPerPixel fixes the
 * stride when a buffer is built, and the inline Get and Set step through the bytes by that stride,
 * so its switch and theirs must agree for each layout. Clamped reads, bilinear samples and Get
 * share one linear order: x fastest, then y, then z.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

bool IsByteLayout(PixelLayout layout) {
    return layout == PixelLayout::RGBA8 || layout == PixelLayout::ARGB8 || layout == PixelLayout::RGB8 ||
           layout == PixelLayout::R8 || layout == PixelLayout::RG8;
}

bool BytesRoundTrip() {
    // The static local runs this loop on the first call only, even when several threads call at
    // once. The added half in ToByte absorbs float error: 51 reads as about 0.2, scales back to
    // about 51.5 and truncates to 51.
    static const bool exact = [] {
        for (int v = 0; v < 256; ++v)
            if (pixel::ToByte(v * pixel::kInv255) != v) return false;
        return true;
    }();
    return exact;
}

int BytesPerPixel(PixelLayout layout) {
    switch (layout) {
        case PixelLayout::RGBA8:
        case PixelLayout::ARGB8:
            return 4;
        case PixelLayout::RGB8:
            return 3;
        case PixelLayout::R8:
            return 1;
        case PixelLayout::RG8:
            return 2;
        case PixelLayout::RGBAF:
            return 16;
        case PixelLayout::RF:
            return 4;
        case PixelLayout::RGF:
            return 8;
        case PixelLayout::None:
            return 0;
    }
    return 0;
}

PixelBuffer::PixelBuffer(int width, int height, int depth, PixelLayout layout)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _depth(std::max(depth, 1)),
      _layout(layout),
      _bpp(BytesPerPixel(layout)),
      _bytes(static_cast<std::size_t>(_width) * _height * _depth * _bpp, 0) {}

PixelBuffer::PixelBuffer(int width, int height, int depth, PixelLayout layout, std::vector<std::uint8_t> storage)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _depth(std::max(depth, 1)),
      _layout(layout),
      _bpp(BytesPerPixel(layout)),
      _bytes(std::move(storage)) {
    // Overwrites whatever the moved-in storage held, so old pixels never show through, and reuses
    // its capacity when that suffices.
    _bytes.assign(static_cast<std::size_t>(_width) * _height * _depth * _bpp, 0);
}

Color PixelBuffer::GetClamped(int x, int y, int z) const {
    // An empty buffer would give std::clamp an upper bound of -1, below its lower bound, which is
    // undefined.
    if (PixelCount() == 0) return Color(0.0f, 0.0f, 0.0f, 0.0f);
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    z = std::clamp(z, 0, _depth - 1);
    return Get((z * _height + y) * _width + x);
}

Color PixelBuffer::SampleBilinear(float u, float v, bool repeat, int z) const {
    if (PixelCount() == 0) return Color(0.0f, 0.0f, 0.0f, 0.0f);
    if (!std::isfinite(u) || !std::isfinite(v)) return GetClamped(0, 0, z);
    // The half-texel shift puts whole numbers on texel centres. With width 4, u = 0.5 gives fx =
    // 1.5, an equal blend of texels 1 and 2; u = 0 gives -0.5, so the base texel is -1 and wrap
    // must handle it.
    const float fx = u * _width - 0.5f, fy = v * _height - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    auto wrap = [repeat](long i, int n) -> int {
        if (!repeat) return static_cast<int>(std::clamp<long>(i, 0, n - 1));
        // The remainder keeps the sign of i: for n = 4, -1 % 4 is -1, which becomes texel 3.
        const long m = i % n;
        return static_cast<int>(m < 0 ? m + n : m);
    };
    // Clamp the base before converting so huge coordinates cannot overflow the integer.
    const long x0 = static_cast<long>(std::clamp(x0f, -1e9f, 1e9f)),
               y0 = static_cast<long>(std::clamp(y0f, -1e9f, 1e9f));
    const int xa = wrap(x0, _width), xb = wrap(x0 + 1, _width);
    const int ya = wrap(y0, _height), yb = wrap(y0 + 1, _height);
    const int zc = std::clamp(z, 0, _depth - 1);
    const int base = zc * _width * _height;
    const Color c00 = Get(base + ya * _width + xa), c10 = Get(base + ya * _width + xb);
    const Color c01 = Get(base + yb * _width + xa), c11 = Get(base + yb * _width + xb);
    auto lerp = [](const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    };
    return lerp(lerp(c00, c10, tx), lerp(c01, c11, tx), ty);
}

void PixelBuffer::Fill(const Color& c) {
    if (PixelCount() == 0 || _bpp <= 0) return;
    Set(0, c);
    // The filled front is copied after itself, doubling each time: a handful of large copies, not one a pixel.
    const std::size_t total = static_cast<std::size_t>(PixelCount()) * static_cast<std::size_t>(_bpp);
    for (std::size_t filled = static_cast<std::size_t>(_bpp); filled < total;) {
        // The last copy is cut to what remains: 3x5 in RGB8 is 45 bytes, filled to 3, 6, 12, 24,
        // then 21 more.
        const std::size_t n = std::min(filled, total - filled);
        std::memcpy(_bytes.data() + filled, _bytes.data(), n);
        filled += n;
    }
}

}  // namespace engine
