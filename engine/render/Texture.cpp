/*
 * Keeps a texture's CPU pixels in step with a GPU copy and samples them. Reads and edits first
 * pull back newer GPU pixels; edits also raise the version and grow a changed rectangle, from
 * which a back end can tell what to upload. Destroying the texture releases the GPU copy and the
 * CPU pixels.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/IRenderBackend.h"
#include "engine/render/Graphics.h"

namespace engine {

Texture::Texture(std::string name, PixelBuffer pixels, TextureDimension dimension)
    : RenderAsset(std::move(name)), _pixels(std::move(pixels)), _dimension(dimension) {}

Texture::~Texture() {
    // A texture dropped without Destroy() still frees its GPU mirror, so a later one at this address starts clean.
    if (!IsDestroyed()) Graphics::Backend()->ReleaseTexture(*this);
}

void Texture::SyncFromGpu() const {
    if (!_gpuNewer) return;
    // Cleared before the download, so a back end that asks for the CPU pixels while copying does
    // not start another download.
    _gpuNewer = false;
    if (IRenderBackend* backend = Graphics::Backend()) backend->DownloadTexture(const_cast<Texture&>(*this));
}

const PixelBuffer& Texture::CpuPixels() const {
    SyncFromGpu();
    return _pixels;
}

// The version rises before the caller writes. Writes made through the reference after a back end
// has caught up need another MarkChanged.
PixelBuffer& Texture::EditPixels() {
    SyncFromGpu();
    MarkChanged();
    return _pixels;
}

PixelBuffer& Texture::EditPixels(const RectInt& region) {
    SyncFromGpu();
    MarkChanged(region);
    return _pixels;
}

void Texture::MarkChanged(const RectInt& region) {
    ++_version;
    // Clipped to the texture; an empty region changes no texel but still counts a version.
    const int x0 = std::max(region.XMin(), 0), y0 = std::max(region.YMin(), 0);
    const int x1 = std::min(region.XMax(), _pixels.Width()), y1 = std::min(region.YMax(), _pixels.Height());
    if (x1 <= x0 || y1 <= y0 || _changedAll) return;
    if (_changed.width <= 0 || _changed.height <= 0) {
        _changed = RectInt(x0, y0, x1 - x0, y1 - y0);
        return;
    }
    // One bounding rectangle is kept: 2 x 2 regions at (0, 0) and (4, 4) become (0, 0, 6, 6),
    // unchanged texels between them included.
    const int cx0 = std::min(_changed.x, x0), cy0 = std::min(_changed.y, y0);
    const int cx1 = std::max(_changed.x + _changed.width, x1), cy1 = std::max(_changed.y + _changed.height, y1);
    _changed = RectInt(cx0, cy0, cx1 - cx0, cy1 - cy0);
}

RectInt Texture::ChangedRegion() const {
    if (_changedAll) return RectInt(0, 0, _pixels.Width(), _pixels.Height());
    return _changed;
}

Color Texture::Sample(float u, float v) const {
    const PixelBuffer& p = CpuPixels();
    if (_wrapMode == TextureWrapMode::Mirror) {
        // Folds the coordinate with period 2: 1.25 gives 0.75, and -0.25 gives 0.25.
        auto mirror = [](float t) {
            const float m = std::fmod(std::fabs(t), 2.0f);
            return m > 1.0f ? 2.0f - m : m;
        };
        u = mirror(u);
        v = mirror(v);
    }
    const bool repeat = _wrapMode == TextureWrapMode::Repeat;
    if (_filterMode == FilterMode::Point) {
        // NaN and infinity have no texel, and converting them to int is undefined, so they read
        // texel (0, 0).
        if (!std::isfinite(u) || !std::isfinite(v)) return p.GetClamped(0, 0);
        if (repeat) {
            u -= std::floor(u);
            v -= std::floor(v);
        }
        // Clamp before converting: far-off coordinates must not overflow the integer.
        const float x = std::clamp(std::floor(u * p.Width()), -1.0f, static_cast<float>(p.Width()));
        // The limits lie one texel outside the edges; GetClamped brings them back in. At v = 1
        // without repeat, height 4 gives 4 here and reads row 3.
        const float y = std::clamp(std::floor(v * p.Height()), -1.0f, static_cast<float>(p.Height()));
        return p.GetClamped(static_cast<int>(x), static_cast<int>(y));
    }
    return p.SampleBilinear(u, v, repeat);
}

void Texture::OnDestroyed() {
    if (IRenderBackend* backend = Graphics::Backend()) backend->ReleaseTexture(*this);
    _pixels = PixelBuffer();
}

}  // namespace engine
