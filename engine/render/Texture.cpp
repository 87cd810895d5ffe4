#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/IRenderBackend.h"
#include "engine/render/Graphics.h"

namespace engine {

Texture::Texture(std::string name, detail::PixelBuffer pixels, TextureDimension dimension)
    : RenderAsset(std::move(name)), _pixels(std::move(pixels)), _dimension(dimension) {}

Texture::~Texture() {
    // A texture dropped without Destroy() still frees its GPU mirror, so a later one at this address starts clean.
    if (!IsDestroyed()) Graphics::Backend()->ReleaseTexture(*this);
}

void Texture::SyncFromGpu() const {
    if (!_gpuNewer) return;
    _gpuNewer = false;
    if (IRenderBackend* backend = Graphics::Backend()) backend->DownloadTexture(const_cast<Texture&>(*this));
}

const detail::PixelBuffer& Texture::CpuPixels() const {
    SyncFromGpu();
    return _pixels;
}

detail::PixelBuffer& Texture::EditPixels() {
    SyncFromGpu();
    ++_version;
    return _pixels;
}

Color Texture::Sample(float u, float v) const {
    const detail::PixelBuffer& p = CpuPixels();
    if (_wrapMode == TextureWrapMode::Mirror) {
        auto mirror = [](float t) {
            const float m = std::fmod(std::fabs(t), 2.0f);
            return m > 1.0f ? 2.0f - m : m;
        };
        u = mirror(u);
        v = mirror(v);
    }
    const bool repeat = _wrapMode == TextureWrapMode::Repeat;
    if (_filterMode == FilterMode::Point) {
        if (!std::isfinite(u) || !std::isfinite(v)) return p.GetClamped(0, 0);
        if (repeat) {
            u -= std::floor(u);
            v -= std::floor(v);
        }
        // Clamp before converting: far-off coordinates must not overflow the integer.
        const float x = std::clamp(std::floor(u * p.Width()), -1.0f, static_cast<float>(p.Width()));
        const float y = std::clamp(std::floor(v * p.Height()), -1.0f, static_cast<float>(p.Height()));
        return p.GetClamped(static_cast<int>(x), static_cast<int>(y));
    }
    return p.SampleBilinear(u, v, repeat);
}

void Texture::OnDestroyed() {
    if (IRenderBackend* backend = Graphics::Backend()) backend->ReleaseTexture(*this);
    _pixels = detail::PixelBuffer();
}

}  // namespace engine
