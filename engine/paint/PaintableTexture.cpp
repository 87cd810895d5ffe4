/*
 * Keeps a painted render texture in a renderer's material slot and hands its pixel buffer to
 * painters. A painter calls BeginPaint, writes, reports its rectangle through MarkPainted and
 * closes with EndPaint, passing the same preview flag throughout. Committed writes feed two
 * trackers: the undo store's dirty tiles and the rectangle where the preview texture may differ.
 * Each tracker remembers the texture version it last counted, so a write made outside these calls
 * shows up as a version change and counts as a change of the whole texture.
 */
#include "engine/paint/PaintableTexture.h"

#include "engine/render/RenderSystem.h"
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureSampling.h"

namespace engine {

std::shared_ptr<Texture2D> PaintableTexture::MaskTextureFile() const {
    // Null here does not prove there is no mask: one that is not a Texture2D fails the cast, while
    // MaskTexture() still returns it.
    return std::dynamic_pointer_cast<Texture2D>(_maskTexture);
}

void PaintableTexture::SetMaskTextureFile(std::shared_ptr<Texture2D> texture) { _maskTexture = std::move(texture); }

void PaintableTexture::SetStatesLimit(int limit) {
    // A negative limit becomes 0, and with 0 KeepsStates() is false, so StoreState does nothing.
    _statesLimit = std::max(limit, 0);
    _states.SetLimit(_statesLimit);
}

void PaintableTexture::ShowInSlot(const std::shared_ptr<Texture>& texture) {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    if (auto material = renderer->GetMaterial(_slotIndex)) material->SetTexture(_slotName, texture);
}

namespace {
// Fills pixels from a texture sampled at texel centres, tinted.
void FillFrom(PixelBuffer& out, const Texture* texture, const Color& tint, const Color& fill) {
    const int w = out.Width(), h = out.Height();
    if (!texture) {
        out.Fill(fill * tint);
        return;
    }
    // The comparison is exact, because this path applies no tint: a tint of 0.999 must take the
    // loop below.
    if (tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f &&
        texture->Dimension() == TextureDimension::Tex2D) {
        // Untinted: the blit's sampler gives Texture::Sample's bytes at texel centres, row by row.
        SampleAtTexelCentres(*texture, out);
        return;
    }
    texture->CpuPixels();  // any read-back from the GPU happens here, before the rows share the texture
    // Each batch writes its own rows, so batches never touch the same texel. The half texel aims
    // at centres: with w = 4, x = 0 samples at 0.125 and x = 3 at 0.875.
    ForRowBatches(w, h, [&](int first, int count) {
        for (int y = first; y < first + count; ++y)
            for (int x = 0; x < w; ++x) out.Set(y * w + x, texture->Sample((x + 0.5f) / w, (y + 0.5f) / h) * tint);
    });
}
}  // namespace

void PaintableTexture::Activate() {
    if (_current) return;
    RenderSystem::EnsureInstalled();
    std::shared_ptr<Texture> source = IsNullOrDestroyed(_source) ? nullptr : _source;
    // The starting texture is looked for in order: the source set on the component, then what the
    // shared material holds in the slot. An index out of range or an empty slot leaves it null,
    // and the fill colour is used.
    if (!source) {
        if (Renderer* renderer = GetComponent<Renderer>()) {
            const auto& shared = renderer->SharedMaterials();
            if (_slotIndex >= 0 && _slotIndex < static_cast<int>(shared.size()) && shared[_slotIndex])
                source = shared[_slotIndex]->GetTexture(_slotName);
        }
    }
    const int w = source ? source->Width() : std::max(_width, 1), h = source ? source->Height() : std::max(_height, 1);
    _current = std::make_shared<RenderTexture>(w, h, 0, _format, RenderTextureReadWrite::Default,
                                               GetGameObject()->Name() + _slotName);
    _current->Create();
    FillFrom(_current->EditPixels(), source.get(), _tint, _fill);
    // The original is taken after the fill and before any stroke, since erasing brings back these
    // texels.
    _original = _current->CpuPixels();
    ShowInSlot(_current);
}

std::shared_ptr<RenderTexture> PaintableTexture::Shown() const { return _previewShown ? _preview : _current; }

void PaintableTexture::Clear(const std::shared_ptr<Texture>& texture, Color tint) {
    if (!_current) {
        // Not painted yet: the texture becomes the start of the painting.
        _source = texture;
        _tint = tint;
        return;
    }
    // The preview was built on the pixels about to be replaced, so the slot returns to the
    // committed texture first. The refill is not reported through MarkPainted; the changed version
    // makes the next sync count the whole texture.
    DropPreview();
    FillFrom(_current->EditPixels(), IsNullOrDestroyed(texture) ? nullptr : texture.get(), tint, Color(1, 1, 1, 1));
    _original = _current->CpuPixels();
}

void PaintableTexture::Clear(Color color) {
    if (!_current) {
        _source = nullptr;
        _fill = color;
        _tint = Color(1, 1, 1, 1);
        return;
    }
    DropPreview();
    _current->EditPixels().Fill(color);
    _original = _current->CpuPixels();
}

std::shared_ptr<Texture2D> PaintableTexture::GetReadableCopy() const {
    if (!_current) return nullptr;
    auto copy = std::make_shared<Texture2D>(_current->Width(), _current->Height(), TextureFormat::RGBA32, false, false,
                                            _current->Name() + " Copy");
    const auto& p = _current->CpuPixels();
    auto& out = copy->EditPixels();
    // Texels go through Color because the painted format may differ from RGBA32; float values are
    // reduced to 8 bits per channel.
    for (int i = 0; i < p.PixelCount(); ++i) out.Set(i, p.Get(i));
    return copy;
}

void PaintableTexture::SyncUndoTracking() {
    // Needs an activated texture. EndPaint and RestoreState store the version after their own
    // writes, so a difference here means a write they did not see.
    if (_current->IsGpuNewer() || _current->Version() != _trackedVersion) _states.MarkAllDirty();
    _trackedVersion = _current->Version();
}

void PaintableTexture::OnFrame() {
    DropPreview();
    if (!KeepsStates()) return;
    // Runs before Refresh, so tiles written outside the painting calls are already dirty when the
    // background copy picks its work.
    SyncUndoTracking();
    // A GPU-newer texture would be read back here: its tiles wait for the next state's copy instead.
    if (_states.NeedsRefresh() && !_current->IsGpuNewer())
        _states.Refresh(_current->CpuPixels(), kUndoCopyBytesPerFrame);
}

void PaintableTexture::StoreState() {
    if (!KeepsStates()) return;
    SyncUndoTracking();
    _states.SetLimit(_statesLimit);
    _states.Push(_current->CpuPixels());
}

bool PaintableTexture::RestoreState(bool undo) {
    DropPreview();
    // Foreign writes must be counted before the restore moves the version. Afterwards both stored
    // versions are read again, so the restore is not taken for a foreign write.
    SyncUndoTracking();
    _states.SetLimit(_statesLimit);
    SyncPreviewTracking();
    RectInt written;
    // The empty rectangle claims no change yet; the store fills in what it wrote, and that region
    // alone is marked.
    PixelBuffer& pixels = _current->EditPixels(RectInt());
    const bool restored = undo ? _states.Undo(pixels, written) : _states.Redo(pixels, written);
    if (restored) {
        _current->MarkChanged(written);
        MarkPreviewDiffers(written);
    }
    _trackedVersion = _current->Version();
    _previewVersion = _current->Version();
    return restored;
}

bool PaintableTexture::Undo() {
    if (!_current || !_states.CanUndo() || !RestoreState(true)) return false;
    OnModified.Invoke(false);
    return true;
}

bool PaintableTexture::Redo() {
    if (!_current || !_states.CanRedo() || !RestoreState(false)) return false;
    OnModified.Invoke(false);
    return true;
}

PixelBuffer* PaintableTexture::BeginPaint(bool preview) {
    if (!_current) return nullptr;
    // The painter reports what it wrote through MarkPainted, so back ends upload only that rectangle.
    if (!preview) {
        DropPreview();
        if (KeepsStates()) SyncUndoTracking();
        SyncPreviewTracking();
        // Cleared at the start so that EndPaint can tell whether this operation reported its
        // texels.
        _paintMarked = false;
        return &_current->EditPixels(RectInt());
    }
    // Further previews in the same frame skip the copy and add to what the first one painted.
    if (!_previewShown) {
        if (!_preview) {
            _preview = std::make_shared<RenderTexture>(_current->Descriptor(), _current->Name() + " Preview");
            _preview->Create();
            _previewDiffersAll = true;
        }
        // Level with the committed pixels: copy only where the two may differ.
        SyncPreviewTracking();
        const PixelBuffer& from = _current->CpuPixels();
        if (_previewDiffersAll) {
            _preview->EditPixels() = from;
        } else if (_previewDiffers.Overlaps(RectInt(0, 0, from.Width(), from.Height()))) {
            // Clamped to the texture: x = -3 with width 10 becomes x = 0 with width 7.
            const int x0 = std::max(_previewDiffers.x, 0), y0 = std::max(_previewDiffers.y, 0);
            const RectInt r(x0, y0, std::min(_previewDiffers.XMax(), from.Width()) - x0,
                            std::min(_previewDiffers.YMax(), from.Height()) - y0);
            PixelBuffer& to = _preview->EditPixels(r);
            const std::size_t texel = static_cast<std::size_t>(BytesPerPixel(from.Layout()));
            const std::size_t stride = static_cast<std::size_t>(from.Width()) * texel;
            for (int y = r.y; y < r.y + r.height; ++y) {
                // Byte offset of the row's first texel: at width 200 and 4 bytes per texel, x =
                // 10, y = 2 gives 2 * 800 + 40 = 1640. It fits both buffers because the preview
                // was created from the committed texture's descriptor.
                const std::size_t at = y * stride + static_cast<std::size_t>(r.x) * texel;
                std::copy_n(from.Bytes().data() + at, static_cast<std::size_t>(r.width) * texel,
                            to.Bytes().data() + at);
            }
        }
        _previewDiffers = RectInt();
        _previewDiffersAll = false;
        _previewShown = true;
        ShowInSlot(_preview);
    }
    return &_preview->EditPixels(RectInt());
}

void PaintableTexture::SyncPreviewTracking() {
    // Keeps a version apart from the undo store's, because OnFrame may bring the undo side up to
    // date long before a preview is copied again.
    if (_current->IsGpuNewer() || _current->Version() != _previewVersion) _previewDiffersAll = true;
    _previewVersion = _current->Version();
}

void PaintableTexture::MarkPreviewDiffers(const RectInt& region) {
    if (_previewDiffersAll || region.width <= 0 || region.height <= 0) return;
    if (_previewDiffers.width <= 0 || _previewDiffers.height <= 0) {
        _previewDiffers = region;
        return;
    }
    // Grows one bounding box: (10, 10, 5, 5) joined with (30, 12, 4, 4) gives (10, 10, 24, 6).
    // Texels in between are copied needlessly, but none that differ is missed.
    const int x0 = std::min(_previewDiffers.x, region.x), y0 = std::min(_previewDiffers.y, region.y);
    const int x1 = std::max(_previewDiffers.XMax(), region.XMax()),
              y1 = std::max(_previewDiffers.YMax(), region.YMax());
    _previewDiffers = RectInt(x0, y0, x1 - x0, y1 - y0);
}

void PaintableTexture::MarkPainted(const RectInt& region, bool preview) {
    const auto& texture = preview ? _preview : _current;
    if (!texture || region.width <= 0 || region.height <= 0) return;
    texture->MarkChanged(region);
    // Preview paint counts too, since the hidden preview keeps it and must lose it before its next
    // use.
    MarkPreviewDiffers(region);
    if (!preview) {
        _states.MarkDirty(region);
        _paintMarked = true;
    }
}

void PaintableTexture::EndPaint(bool preview) {
    if (!preview && _current) {
        // A painter that did not say what it wrote may have written anywhere.
        if (!_paintMarked) {
            _states.MarkAllDirty();
            _previewDiffersAll = true;
        }
        _paintMarked = false;
        _trackedVersion = _current->Version();
        _previewVersion = _current->Version();
    }
    OnModified.Invoke(preview);
}

void PaintableTexture::DropPreview() {
    if (!_previewShown) return;
    _previewShown = false;
    ShowInSlot(_current);
}

// Releasing _current makes IsActivated() false, so later BeginPaint calls return null and Undo and
// Redo return false.
void PaintableTexture::OnDestroyed() {
    _preview.reset();
    _previewShown = false;
    _current.reset();
    _states.Clear();
}

}  // namespace engine
