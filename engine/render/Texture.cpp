#include "engine/render/Texture.h"

#include <cmath>

#include "engine/render/IRenderBackend.h"
#include "engine/render/Graphics.h"

namespace engine {

Texture::Texture(std::string name, detail::PixelBuffer pixels, TextureDimension dimension)
    : RenderAsset(std::move(name)), _pixels(std::move(pixels)), _dimension(dimension) {}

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
        auto mirror = [](float t) { const float m = std::fmod(std::fabs(t), 2.0f); return m > 1.0f ? 2.0f - m : m; };
        u = mirror(u);
        v = mirror(v);
    }
    const bool repeat = _wrapMode == TextureWrapMode::Repeat;
    if (_filterMode == FilterMode::Point) {
        if (repeat) { u -= std::floor(u); v -= std::floor(v); }
        return p.GetClamped(static_cast<int>(std::floor(u * p.Width())), static_cast<int>(std::floor(v * p.Height())));
    }
    return p.SampleBilinear(u, v, repeat);
}

void Texture::OnDestroyed() {
    if (IRenderBackend* backend = Graphics::Backend()) backend->ReleaseTexture(*this);
    _pixels = detail::PixelBuffer();
}

}  // namespace engine
