#pragma once

#include <cstdint>
#include <string>

#include "engine/math/RectInt.h"
#include "engine/render/RenderAsset.h"
#include "engine/render/TextureFormat.h"
#include "engine/render/PixelBuffer.h"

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
    const PixelBuffer& CpuPixels() const;
    /// The CPU pixels for writing; brings GPU-newer pixels back first and counts a change of every texel.
    PixelBuffer& EditPixels();
    /// The same for a writer that changes only the texels of `region` (x, y, width, height in texels, row 0 at
    /// the bottom): back ends then upload just that rectangle.
    PixelBuffer& EditPixels(const RectInt& region);
    /// Bilinear sample at (u, v) under the wrap mode (point sample when the filter is Point).
    Color Sample(float u, float v) const;

    /// Grows on every CPU-side change; back ends compare it to their mirror.
    std::uint64_t Version() const { return _version; }
    /// Counts a CPU-side change made without EditPixels.
    void MarkChanged() {
        ++_version;
        _changedAll = true;
    }
    /// Counts a CPU-side change of the texels of `region` only.
    void MarkChanged(const RectInt& region);
    /// The texels changed since Version() was ChangedSince(): the union of the regions changed since then, or
    /// every texel. Back ends whose mirror holds version ChangedSince() upload only this rectangle.
    RectInt ChangedRegion() const;
    /// The version the changed region counts from.
    std::uint64_t ChangedSince() const { return _changedSince; }
    /// Starts a new changed region at the current version (a back end calls it once its mirror is current).
    void ClearChangedRegion() const {
        _changedSince = _version;
        _changedAll = false;
        _changed = RectInt();
    }
    /// Back ends call this after drawing into the texture on the GPU.
    void MarkGpuNewer() { _gpuNewer = true; }
    /// True while the GPU holds pixels the CPU copy lacks.
    bool IsGpuNewer() const { return _gpuNewer; }

protected:
    Texture(std::string name, PixelBuffer pixels, TextureDimension dimension);
    void ReplacePixels(PixelBuffer pixels) {
        _pixels = std::move(pixels);
        _gpuNewer = false;
        ++_version;
        _changedAll = true;
    }
    void OnDestroyed() override;

private:
    void SyncFromGpu() const;

    mutable PixelBuffer _pixels;
    mutable bool _gpuNewer = false;
    TextureDimension _dimension = TextureDimension::Tex2D;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    std::uint64_t _version = 1;
    // Back-end bookkeeping: a back end restarts the region from its const view of the texture.
    mutable std::uint64_t _changedSince = 0;
    mutable bool _changedAll = true;
    mutable RectInt _changed;  // empty while only the whole texture counts
};

}  // namespace engine
