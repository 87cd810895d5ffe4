#include "engine/paint/PaintableTexture.h"

#include "engine/render/RenderSystem.h"
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

void PaintableTexture::SetStatesLimit(int limit) {
    _statesLimit = std::max(limit, 0);
    while (static_cast<int>(_undoStates.size()) > _statesLimit) _undoStates.pop_front();
    while (static_cast<int>(_redoStates.size()) > _statesLimit) _redoStates.pop_front();
}

void PaintableTexture::ShowInSlot(const std::shared_ptr<Texture>& texture) {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    if (auto material = renderer->GetMaterial(_slotIndex)) material->SetTexture(_slotName, texture);
}

namespace {
// Fills pixels from a texture sampled at texel centres, tinted.
void FillFrom(detail::PixelBuffer& out, const Texture* texture, const Color& tint, const Color& fill) {
    const int w = out.Width(), h = out.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = texture ? texture->Sample((x + 0.5f) / w, (y + 0.5f) / h) : fill;
            out.Set(y * w + x, c * tint);
        }
}
}  // namespace

void PaintableTexture::Activate() {
    if (_current) return;
    RenderSystem::EnsureInstalled();
    std::shared_ptr<Texture> source = IsNullOrDestroyed(_source) ? nullptr : _source;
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
    _original = _current->CpuPixels();
    ShowInSlot(_current);
}

std::shared_ptr<RenderTexture> PaintableTexture::Shown() const { return _preview ? _preview : _current; }

void PaintableTexture::Clear(const std::shared_ptr<Texture>& texture, Color tint) {
    if (!_current) {
        // Not painted yet: the texture becomes the start of the painting.
        _source = texture;
        _tint = tint;
        return;
    }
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
    for (int i = 0; i < p.PixelCount(); ++i) out.Set(i, p.Get(i));
    return copy;
}

void PaintableTexture::StoreState() {
    if (_undo != UndoRedoType::FullTextureCopy || !_current || _statesLimit == 0) return;
    _undoStates.push_back(_current->CpuPixels());
    while (static_cast<int>(_undoStates.size()) > _statesLimit) _undoStates.pop_front();
    _redoStates.clear();
}

bool PaintableTexture::Undo() {
    if (_undoStates.empty() || !_current) return false;
    DropPreview();
    _redoStates.push_back(std::move(_current->EditPixels()));
    _current->EditPixels() = std::move(_undoStates.back());
    _undoStates.pop_back();
    OnModified.Invoke(false);
    return true;
}

bool PaintableTexture::Redo() {
    if (_redoStates.empty() || !_current) return false;
    DropPreview();
    _undoStates.push_back(std::move(_current->EditPixels()));
    _current->EditPixels() = std::move(_redoStates.back());
    _redoStates.pop_back();
    OnModified.Invoke(false);
    return true;
}

detail::PixelBuffer* PaintableTexture::BeginPaint(bool preview) {
    if (!_current) return nullptr;
    // The painter reports what it wrote through MarkPainted, so back ends upload only that rectangle.
    if (!preview) {
        DropPreview();
        return &_current->EditPixels(RectInt());
    }
    if (!_preview) {
        _preview = std::make_shared<RenderTexture>(_current->Descriptor(), _current->Name() + " Preview");
        _preview->Create();
        _preview->EditPixels() = _current->CpuPixels();
        ShowInSlot(_preview);
    }
    return &_preview->EditPixels(RectInt());
}

void PaintableTexture::MarkPainted(const RectInt& region, bool preview) {
    const auto& texture = preview ? _preview : _current;
    if (texture && region.width > 0 && region.height > 0) texture->MarkChanged(region);
}

void PaintableTexture::EndPaint(bool preview) { OnModified.Invoke(preview); }

void PaintableTexture::DropPreview() {
    if (!_preview) return;
    _preview.reset();
    ShowInSlot(_current);
}

void PaintableTexture::OnDestroyed() {
    _preview.reset();
    _current.reset();
    _undoStates.clear();
    _redoStates.clear();
}

}  // namespace engine
