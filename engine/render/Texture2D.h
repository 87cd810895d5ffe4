#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/ImageFileFormat.h"

namespace engine {

/// A CPU texture. Set* writes the CPU pixels at once; Apply tells the back end to upload them.
class Texture2D : public Texture {
public:
    /// A width x height texture, transparent black; throws on a size below 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false, std::string name = "Texture2D");

    /// Pixel layout.
    TextureFormat Format() const { return _format; }
    /// True when the texture was made with a mip chain.
    bool HasMipChain() const { return _mipChain; }
    /// True when the pixels are linear rather than sRGB.
    bool IsLinear() const { return _linear; }
    /// False after Apply(…, makeNoLongerReadable = true); reads and writes then throw.
    bool IsReadable() const { return _readable; }

    /// Texel at (x, y) (row 0 at the bottom), coordinates wrapped or clamped by the wrap mode.
    Color GetPixel(int x, int y) const;
    /// Bilinear sample at texture coordinate (u, v).
    Color GetPixelBilinear(float u, float v) const;
    /// Every texel, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    /// Every texel as 8-bit colours.
    std::vector<Color32> GetPixels32() const;
    /// Writes one texel; outside the texture it does nothing.
    void SetPixel(int x, int y, const Color& color);
    /// Writes every texel; throws when the count is not width x height.
    void SetPixels(const std::vector<Color>& colors);
    /// Writes a block of texels at (x, y); throws when the block does not fit.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    /// Writes every texel from 8-bit colours; throws when the count is not width x height.
    void SetPixels32(const std::vector<Color32>& colors);
    /// Hands the pixels to the back end; with makeNoLongerReadable the CPU copy stops being readable.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    /// Changes size and format, clearing the pixels.
    void Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    /// Copies a block of the active render target (or black when none is active) to (destX, destY).
    /// Parts outside either texture are skipped; throws when the texture is not readable.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    /// Replaces size and pixels from PNG or JPEG bytes (format RGBA32); false, with a warning, on bad data or an
    /// image over MaxImagePixels().
    bool LoadImage(const std::vector<std::uint8_t>& data, bool markNonReadable = false);
    /// The same for one file format only (the one a file's extension names); false with the reason in error and
    /// nothing logged.
    bool LoadImage(const std::vector<std::uint8_t>& data, ImageFileFormat format, std::string& error);
    /// Largest image, in pixels, that LoadImage decodes; checked from the header before decoding.
    static std::size_t MaxImagePixels();
    /// Sets that limit (default DefaultMaxImagePixels).
    static void SetMaxImagePixels(std::size_t pixels);
    /// 8192 x 8192 pixels, 256 MiB decoded.
    static constexpr std::size_t DefaultMaxImagePixels = 8192u * 8192u;
    /// The pixels as PNG bytes (top row first, as image files store them).
    std::vector<std::uint8_t> EncodeToPNG() const;
    /// The stored bytes.
    const std::vector<std::uint8_t>& GetRawTextureData() const { return CpuPixels().Bytes(); }

    /// Packs the textures into this one, each padding texels from its neighbours, and returns each one's
    /// rectangle in 0..1 units (in the order given; empty for a null entry). Everything is scaled down by the same
    /// power of two when the textures do not fit at their own size. The rest of this texture is cleared.
    std::vector<Rect> PackTextures(const std::vector<const Texture*>& textures, int padding);

    /// Rows of RGBA8 bytes of any texture, top row first, for image files and comparisons.
    static std::vector<std::uint8_t> ToRgba8TopDown(const Texture& texture);

private:
    void CheckReadable() const;

    TextureFormat _format;
    bool _mipChain;
    bool _linear;
    bool _readable = true;
};

/// Layout of a CPU texture format's stored pixels.
PixelLayout LayoutOf(TextureFormat format);

}  // namespace engine
