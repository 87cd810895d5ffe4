/*
 * Implements a texture whose texels code can read, write, pack, grab from the active render
 * target, and load from or encode to image files. Public texel operations start with
 * CheckReadable, then go through CpuPixels to read or EditPixels to write, so GPU pixels are
 * fetched first and changes are counted. Reinitialize and LoadImage instead swap in a whole new
 * buffer through ReplacePixels. Texels are stored row by row from the bottom, while encoded images
 * run from the top, so loading and encoding flip the rows.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/io/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/ImageCodec.h"

namespace engine {

namespace {
// Throws before a buffer exists, so a bad size given to Reinitialize leaves the old pixels and
// format in place.
PixelBuffer MakeBuffer(int width, int height, TextureFormat format) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("Texture2D size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is invalid; both sides must be at least 1");
    return PixelBuffer(width, height, 1, LayoutOf(format));
}

// Maps any index into 0..n-1; n must be at least 1. With n = 4, Repeat takes -1 to 3, while Mirror
// takes 4 to 3 and -1 to 0, repeating the edge texel. The negative cases need the correction
// because % keeps the sign of i.
int Wrap(int i, int n, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, n - 1);
    if (mode == TextureWrapMode::Mirror) {
        const int period = 2 * n;
        int m = i % period;
        if (m < 0) m += period;
        return m < n ? m : period - 1 - m;
    }
    const int m = i % n;
    return m < 0 ? m + n : m;
}

// An RGBA8 texel read as a colour and made a Color32 again is its own bytes (checked once, not assumed), so the
// 8-bit read-backs copy bytes.
bool Rgba8IsColor32() {
    // Runs once, on first use. It tries the 256 byte values through the red channel and takes the
    // other channels to convert alike.
    static const bool exact = [] {
        for (int v = 0; v < 256; ++v)
            if (Color32(Color(v * pixel::kInv255, 0, 0, 0)).r != v) return false;
        return true;
    }();
    return exact;
}
}  // namespace

PixelLayout LayoutOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
            return PixelLayout::RGBA8;
        case TextureFormat::ARGB32:
            return PixelLayout::ARGB8;
        case TextureFormat::RGB24:
            return PixelLayout::RGB8;
        case TextureFormat::R8:
            return PixelLayout::R8;
        case TextureFormat::RG16:
            return PixelLayout::RG8;
        case TextureFormat::RGBAFloat:
            return PixelLayout::RGBAF;
    }
    // Reached only by a value that matches none of the cases.
    return PixelLayout::RGBA8;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear, std::string name)
    : Texture(std::move(name), MakeBuffer(width, height, format), TextureDimension::Tex2D),
      _format(format),
      _mipChain(mipChain),
      _linear(linear) {}

// Tests destruction first, so a destroyed texture is reported as such whatever its readable flag
// says.
void Texture2D::CheckReadable() const {
    if (IsDestroyed()) throw std::runtime_error("Texture2D \"" + Name() + "\" was destroyed");
    if (!_readable)
        throw std::runtime_error("Texture2D \"" + Name() + "\" is not readable; keep it readable when applying");
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckReadable();
    const auto& p = CpuPixels();
    // Each axis wraps on its own before the row-major index is formed, so coordinates outside the
    // texture are valid here: with Repeat and width 4, x = -1 reads column 3.
    return p.Get(Wrap(y, p.Height(), WrapMode()) * p.Width() + Wrap(x, p.Width(), WrapMode()));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    CheckReadable();
    return CpuPixels().SampleBilinear(u, v, WrapMode() == TextureWrapMode::Repeat);
}

std::vector<Color> Texture2D::GetPixels() const {
    CheckReadable();
    const auto& p = CpuPixels();
    std::vector<Color> out(p.PixelCount());
    for (int i = 0; i < p.PixelCount(); ++i) out[i] = p.Get(i);
    return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    CheckReadable();
    const auto& p = CpuPixels();
    std::vector<Color32> out(p.PixelCount());
    // The copy relies on Color32 being four bytes in r, g, b, a order. The other layouts convert
    // texel by texel.
    if (p.Layout() == PixelLayout::RGBA8 && Rgba8IsColor32()) {
        if (!out.empty()) std::memcpy(out.data(), p.Bytes().data(), out.size() * sizeof(Color32));
        return out;
    }
    for (int i = 0; i < p.PixelCount(); ++i) out[i] = Color32(p.Get(i));
    return out;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    CheckReadable();
    // Writes outside the texture are dropped, unlike GetPixel, which wraps them.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    // Each call marks the whole texture changed, so for many texels SetPixels is cheaper: it
    // counts one change per block.
    EditPixels().Set(y * Width() + x, color);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, Width(), Height(), colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    CheckReadable();
    // Both checks come before EditPixels, so a rejected call changes neither texels nor version.
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > Width() || y + blockHeight > Height())
        throw std::invalid_argument("Texture2D.SetPixels block does not fit inside \"" + Name() + "\"");
    if (colors.size() != static_cast<std::size_t>(blockWidth) * blockHeight)
        throw std::invalid_argument("Texture2D.SetPixels was given " + std::to_string(colors.size()) +
                                    " colours for a block of " + std::to_string(blockWidth * blockHeight));
    auto& p = EditPixels();
    // Colours run along each row from the block's lowest row up: in a block 3 wide, colors[4] goes
    // to column 1 of row 1.
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i) p.Set((y + j) * Width() + x + i, colors[j * blockWidth + i]);
}

// Fills this texture with copies of the given ones and returns where each went, in 0..1 and in the
// caller's order. A null entry keeps a default Rect. This texture keeps its size; the sources
// shrink to fit. It must not be among them, since its texels are cleared before the sources are
// read.
std::vector<Rect> Texture2D::PackTextures(const std::vector<const Texture*>& textures, int padding) {
    CheckReadable();
    padding = std::max(padding, 0);
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Sorts indices rather than textures, so places and rects can still be addressed by the
    // caller's positions. Equal heights keep their given order.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < textures.size(); ++i)
        if (textures[i]) order.push_back(i);
    // Tallest first along shelves: simple, and tight enough for the handfuls of icons this serves.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return textures[a]->Height() > textures[b]->Height(); });
    std::vector<Place> places(textures.size());
    int scale = 1;  // divisor of every source size
    // Retries the whole layout with sources halved each time. Two 64 x 64 textures in a 64 x 64
    // atlas fail at scale 1, since the second needs a shelf at y = 64; at scale 2 and no padding
    // they sit side by side at x = 0 and 32.
    for (;; scale *= 2) {
        int x = 0, y = 0, shelf = 0;
        bool fits = true;
        for (std::size_t i : order) {
            const int w = std::max(1, textures[i]->Width() / scale), h = std::max(1, textures[i]->Height() / scale);
            // Starts a new shelf only when this one already holds something; a texture wider than
            // the atlas would otherwise just open empty shelves. It fails the test below instead.
            if (x > 0 && x + w > Width()) {
                x = 0;
                y += shelf + padding;
                shelf = 0;
            }
            if (x + w > Width() || y + h > Height()) {
                fits = false;
                break;
            }
            places[i] = {x, y, w, h};
            x += w + padding;
            // The tallest entry sets where the next shelf starts.
            shelf = std::max(shelf, h);
        }
        if (fits || scale >= (1 << 20)) break;
    }
    auto& pixels = EditPixels();
    pixels.Fill(Color(0, 0, 0, 0));
    std::vector<Rect> rects(textures.size());
    const float width = static_cast<float>(Width()), height = static_cast<float>(Height());
    for (std::size_t i : order) {
        const Place& p = places[i];
        const PixelBuffer& source = textures[i]->CpuPixels();
        for (int j = 0; j < p.h; ++j)
            for (int k = 0; k < p.w; ++k) {
                // At scale 1 texels are copied exactly. Otherwise each target texel samples at its
                // centre: for w = 32 and a 64-wide source, k = 0 gives u = 0.5 / 32, the border
                // between source texels 0 and 1, so both count equally.
                const Color c = scale == 1 ? source.GetClamped(k, j)
                                           : source.SampleBilinear((static_cast<float>(k) + 0.5f) / p.w,
                                                                   (static_cast<float>(j) + 0.5f) / p.h, false);
                pixels.Set((p.y + j) * Width() + p.x + k, c);
            }
        rects[i] = Rect(p.x / width, p.y / height, p.w / width, p.h / height);
    }
    MarkChanged();
    return rects;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    CheckReadable();
    if (colors.size() != static_cast<std::size_t>(Width()) * Height())
        throw std::invalid_argument("Texture2D.SetPixels32 was given " + std::to_string(colors.size()) +
                                    " colours for " + std::to_string(Width() * Height()) + " texels");
    // Going through Color lets the 8-bit input fill whatever layout the texture has.
    auto& p = EditPixels();
    for (std::size_t i = 0; i < colors.size(); ++i) p.Set(static_cast<int>(i), Color(colors[i]));
}

// Setters already wrote to the CPU pixels, so this only counts a change and may drop readability.
// The mipmap flag is ignored. Once unreadable, the texture makes a further Apply throw as well.
void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    CheckReadable();
    MarkChanged();
    if (makeNoLongerReadable) _readable = false;
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    CheckReadable();
    // Old texels are not carried over, and any GPU drawing not yet copied back is discarded.
    ReplacePixels(MakeBuffer(width, height, format));
    _format = format;
    _mipChain = mipChain;
}

// Copies a rectangle of the active render texture to (destX, destY), clipping whatever falls
// outside either side. With no active render texture it writes opaque black.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/) {
    CheckReadable();
    const auto active = RenderTexture::Active();
    // Rounds to the nearest texel, halves away from zero: 2.5 becomes 3.
    const int sx = static_cast<int>(std::lround(source.x)), sy = static_cast<int>(std::lround(source.y));
    const int sw = static_cast<int>(std::lround(source.width)), sh = static_cast<int>(std::lround(source.height));
    // Counts a change of the whole texture even if the clipping below leaves nothing to copy.
    auto& dst = EditPixels();
    const PixelBuffer* src = active ? &active->CpuPixels() : nullptr;
    // Row by row, over the span of columns that lies inside both buffers: a byte copy when the layouts match
    // (reading and writing a texel of one layout gives its bytes back), else a conversion per texel.
    int i0 = std::max({0, -destX, src ? -sx : 0});
    // i counts columns from the rectangle's left edge. With destX = -2, sx = 0, sw = 8, width 4
    // and an 8-wide source, i runs from 2 to 6 and fills columns 0..3.
    int i1 = std::min({sw, Width() - destX, src ? src->Width() - sx : sw});
    if (i1 <= i0) return;
    const int bpp = BytesPerPixel(dst.Layout());
    const bool copyBytes = src && src->Layout() == dst.Layout();
    const Color window(0.0f, 0.0f, 0.0f, 1.0f);
    // Only when both buffers have the same width and the span covers it do consecutive rows lie
    // end to end in both. The vertical offsets may still differ.
    if (copyBytes && i0 == 0 && i1 == Width() && destX == 0 && sx == 0 && src->Width() == Width()) {
        // Whole rows on both sides: one copy of the rows that lie inside both buffers.
        const int j0 = std::max({0, -destY, -sy}), j1 = std::min({sh, Height() - destY, src->Height() - sy});
        // Without this test a negative row count would turn into a huge unsigned size.
        if (j1 > j0) {
            const std::size_t row = static_cast<std::size_t>(Width()) * bpp;
            std::memcpy(dst.Bytes().data() + row * (destY + j0), src->Bytes().data() + row * (sy + j0),
                        row * (j1 - j0));
        }
        return;
    }
    for (int j = 0; j < sh; ++j) {
        const int ty = destY + j, fy = sy + j;
        if (ty < 0 || ty >= Height()) continue;
        if (src && (fy < 0 || fy >= src->Height())) continue;
        // May point before the row when destX is negative; adding i, which starts at i0, brings it
        // back inside.
        const int to = ty * Width() + destX;
        if (copyBytes) {
            const int from = fy * src->Width() + sx;
            std::memcpy(dst.Bytes().data() + static_cast<std::size_t>(to + i0) * bpp,
                        src->Bytes().data() + static_cast<std::size_t>(from + i0) * bpp,
                        static_cast<std::size_t>(i1 - i0) * bpp);
            continue;
        }
        for (int i = i0; i < i1; ++i) dst.Set(to + i, src ? src->Get(fy * src->Width() + sx + i) : window);
    }
}

namespace {
// Atomic, so one thread may change the limit while another loads. A load reads it once and keeps
// that value.
std::atomic<std::size_t> g_maxImagePixels{Texture2D::DefaultMaxImagePixels};
}  // namespace

std::size_t Texture2D::MaxImagePixels() { return g_maxImagePixels.load(); }

void Texture2D::SetMaxImagePixels(std::size_t pixels) { g_maxImagePixels.store(pixels); }

// Turns decoding failures into a logged warning and false, but a destroyed or unreadable texture
// still throws.
bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data, bool markNonReadable) {
    std::string error;
    if (!LoadImage(data, ImageFileFormat::Any, error)) {
        Log::Warning("Texture2D \"" + Name() + "\": image data could not be read (" + error + ")");
        return false;
    }
    if (markNonReadable) _readable = false;
    return true;
}

// Decodes into separate memory first, so on false the texture keeps its pixels, size and format
// and error is filled by the decoder. On success it takes the image's size and becomes RGBA32,
// whatever it was before.
bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data, ImageFileFormat format, std::string& error) {
    CheckReadable();
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!detail::DecodeImageRgba8(data, format, MaxImagePixels(), w, h, rgba, error)) return false;
    PixelBuffer buffer(w, h, 1, PixelLayout::RGBA8);
    // Image files store the top row first; textures keep row 0 at the bottom.
    for (int y = 0; y < h; ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4, static_cast<std::size_t>(w) * 4,
                    buffer.Bytes().begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w * 4);
    // Also clears the GPU-newer mark, so an earlier GPU drawing cannot be copied back over the
    // loaded image.
    ReplacePixels(std::move(buffer));
    _format = TextureFormat::RGBA32;
    return true;
}

// Gives four bytes per texel for any layout, with the top row first. It takes any texture and does
// not test readability, so callers that need that check do it themselves, as EncodeToPNG does.
std::vector<std::uint8_t> Texture2D::ToRgba8TopDown(const Texture& texture) {
    const auto& p = texture.CpuPixels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(p.Width()) * p.Height() * 4);
    if (p.Layout() == PixelLayout::RGBA8 && Rgba8IsColor32()) {
        const std::size_t row = static_cast<std::size_t>(p.Width()) * 4;
        for (int y = 0; y < p.Height(); ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(p.Height() - 1 - y) * row, p.Bytes().data() + y * row,
                        row);
        return out;
    }
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            const Color32 c = Color32(p.Get(y * p.Width() + x));
            // Flips the row: in a 2 x 3 texture, texel (1, 0) goes to byte ((3 - 1 - 0) x 2 + 1) x
            // 4 = 20, in the last output row.
            std::uint8_t* o = out.data() + (static_cast<std::size_t>(p.Height() - 1 - y) * p.Width() + x) * 4;
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
            o[3] = c.a;
        }
    }
    return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    CheckReadable();
    return detail::EncodePngRgba8(ToRgba8TopDown(*this), Width(), Height());
}

}  // namespace engine
