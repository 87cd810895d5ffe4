#pragma once

#include <cstdint>
#include <string>

#include "engine/render/RenderAsset.h"
#include "engine/render/TextureFormat.h"
#include "engine/render/detail/PixelBuffer.h"

namespace engine {

/// Base of every texture. The CPU copy of the pixels is the truth: a back end that draws on the GPU marks
/// the texture GPU-newer and is asked to copy the pixels back before the CPU reads them.
class Texture : public RenderAsset {
public:
    ~Texture() override;
    /// Width in texels.
    int Width() const { return _pixels.Width(); }
    /// Height in texels.
    int Height() const { return _pixels.Height(); }
    /// 2D or 3D.
    TextureDimension Dimension() const { return _dimension; }
    /// Sampling filter.
    FilterMode GetFilterMode() const { return _filterMode; }
    /// Sets the sampling filter.
    void SetFilterMode(FilterMode mode) { _filterMode = mode; }
    /// What sampling does outside 0..1.
    TextureWrapMode WrapMode() const { return _wrapMode; }
    /// Sets the wrap mode.
    void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; }

    /// The CPU pixels for reading; brings GPU-newer pixels back first.
    const detail::PixelBuffer& CpuPixels() const;
    /// The CPU pixels for writing; brings GPU-newer pixels back first and counts a change.
    detail::PixelBuffer& EditPixels();
    /// Bilinear sample at (u, v) under the wrap mode (point sample when the filter is Point).
    Color Sample(float u, float v) const;

    /// Grows on every CPU-side change; back ends compare it to their mirror.
    std::uint64_t Version() const { return _version; }
    /// Counts a CPU-side change made without EditPixels.
    void MarkChanged() { ++_version; }
    /// Back ends call this after drawing into the texture on the GPU.
    void MarkGpuNewer() { _gpuNewer = true; }
    /// True while the GPU holds pixels the CPU copy lacks.
    bool IsGpuNewer() const { return _gpuNewer; }

protected:
    Texture(std::string name, detail::PixelBuffer pixels, TextureDimension dimension);
    void ReplacePixels(detail::PixelBuffer pixels) {
        _pixels = std::move(pixels);
        _gpuNewer = false;
        ++_version;
    }
    void OnDestroyed() override;

private:
    void SyncFromGpu() const;

    mutable detail::PixelBuffer _pixels;
    mutable bool _gpuNewer = false;
    TextureDimension _dimension = TextureDimension::Tex2D;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    std::uint64_t _version = 1;
};

}  // namespace engine
