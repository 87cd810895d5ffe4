#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/RectInt.h"
#include "engine/render/TextureFormat.h"
#include "engine/paint/detail/TileUndoStore.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

template <class T>
struct RecordFields;

class Paintable;
class RenderTexture;
class Texture;
class Texture2D;

/// How a paintable texture keeps states for undo.
enum class UndoRedoType { None = 0, FullTextureCopy = 1 };

/// One texture of a Paintable that brushes paint into: a render texture that replaces a material slot
/// (such as "_HairHeight") of the paintable's renderer once activated. Previews go to a second texture that
/// is shown for the frame they were painted in and then hidden; it is kept, and brought level with the committed
/// texture by copying only the texels that differ (what the previews and the strokes since painted).
class PaintableTexture : public MonoBehaviour {
public:
    /// Runs first in the frame so previews from the last frame are gone before tools paint new ones.
    static constexpr int kExecutionOrder = -30000;

    /// Paint group; brushes paint the textures of their group.
    int Group() const { return _group; }
    void SetGroup(int group) { _group = group; }
    /// Material slot index on the renderer.
    int SlotIndex() const { return _slotIndex; }
    /// Material texture property, such as "_HairHeight".
    const std::string& SlotName() const { return _slotName; }
    void SetSlot(int index, std::string name) {
        _slotIndex = index;
        _slotName = std::move(name);
    }
    /// Starting texture (null: the slot's texture, else a fill of Color()).
    std::shared_ptr<Texture> SourceTexture() const { return _source; }
    void SetSourceTexture(std::shared_ptr<Texture> texture) { _source = std::move(texture); }
    /// Fill colour when there is no starting texture.
    Color FillColor() const { return _fill; }
    void SetFillColor(Color color) { _fill = color; }
    /// Size used when there is no starting texture, texels.
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    /// Format of the painted render texture.
    void SetFormat(RenderTextureFormat format) { _format = format; }
    /// Where brushes may paint: the red channel of this texture (any size, read at the texel's place) scales every
    /// brush's strength, so black texels keep what they hold; null paints everywhere.
    std::shared_ptr<Texture> MaskTexture() const { return _maskTexture; }
    void SetMaskTexture(std::shared_ptr<Texture> texture) { _maskTexture = std::move(texture); }
    /// The mask as content names it ("maskTexture", a texture file); null while the mask is no file texture.
    std::shared_ptr<Texture2D> MaskTextureFile() const;
    void SetMaskTextureFile(std::shared_ptr<Texture2D> texture);

    /// Undo mode.
    UndoRedoType UndoRedo() const { return _undo; }
    void SetUndoRedo(UndoRedoType type) { _undo = type; }
    /// Most undo states kept; older ones are dropped.
    int StatesLimit() const { return _statesLimit; }
    void SetStatesLimit(int limit);

    /// True once Activate made the render texture.
    bool IsActivated() const { return static_cast<bool>(_current); }
    /// Makes the render texture from the starting texture and puts it in the material slot; again does nothing.
    void Activate();
    /// The committed render texture (null before activation).
    std::shared_ptr<RenderTexture> Current() const { return _current; }
    /// The texture shown this frame: the preview while one exists, else Current().
    std::shared_ptr<RenderTexture> Shown() const;
    /// Replaces the pixels with texture tinted by tint (white: as is); the result also becomes the original
    /// that ReplaceOriginal erases back to.
    void Clear(const std::shared_ptr<Texture>& texture, Color tint);
    /// Replaces the pixels with a colour (and makes it the original).
    void Clear(Color color);
    /// Paint is applied at once; kept for callers that flush pending commands.
    void Flush() {}
    /// A CPU-readable copy of the committed pixels (RGBA32), owned by the caller.
    std::shared_ptr<Texture2D> GetReadableCopy() const;

    /// Stores the current pixels as an undo state (with FullTextureCopy) and forgets redo states. States share
    /// the tiles that did not change between them, and the tiles painted since the last state are copied a few
    /// per frame in the background, so storing one copies only what was painted since (in parallel when much).
    void StoreState();
    /// True when an undo state exists.
    bool CanUndo() const { return _states.CanUndo(); }
    /// True when a redo state exists.
    bool CanRedo() const { return _states.CanRedo(); }
    /// Restores the last stored state; false when there is none.
    bool Undo();
    /// Re-applies the last undone state; false when there is none.
    bool Redo();
    /// Forgets every undo and redo state.
    void ClearStates() { _states.ClearStates(); }
    /// Bytes the undo states and their working copy hold.
    std::size_t UndoMemoryBytes() const { return _states.MemoryBytes(); }
    /// Bytes of painted tiles the background copy may take per frame.
    static constexpr std::size_t kUndoCopyBytesPerFrame = 1u << 20;

    /// Raised after every paint operation with its preview flag (true for previews), and after Undo and Redo (false).
    Event<bool> OnModified;

    /// Pixels a stroke writes into (the preview buffer when preview); null before activation.
    PixelBuffer* BeginPaint(bool preview);
    /// Counts the texels a painter wrote since BeginPaint (a rectangle in texels) as changed.
    void MarkPainted(const RectInt& region, bool preview);
    /// The pixels at activation or last Clear, for erasing.
    const PixelBuffer* Original() const { return _original.PixelCount() ? &_original : nullptr; }
    /// Signals the end of one paint operation.
    void EndPaint(bool preview);
    /// Hides the preview (done at the start of each frame).
    void DropPreview();

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    friend struct RecordFields<PaintableTexture>;  // serialized fields, listed where the type registers
    void ShowInSlot(const std::shared_ptr<Texture>& texture);
    bool KeepsStates() const { return _undo == UndoRedoType::FullTextureCopy && _statesLimit > 0 && _current; }
    /// Counts a change made past the painting calls (a direct write, a GPU draw) as a change of every texel.
    void SyncUndoTracking();
    bool RestoreState(bool undo);
    /// Counts a change of the committed texture made past the calls that say what they wrote.
    void SyncPreviewTracking();
    /// Counts texels where the preview and the committed texture may differ.
    void MarkPreviewDiffers(const RectInt& region);

    int _group = 0;
    int _slotIndex = 0;
    std::string _slotName = "_MainTex";
    std::shared_ptr<Texture> _source;
    std::shared_ptr<Texture> _maskTexture;
    Color _fill{1, 1, 1, 1};
    Color _tint{1, 1, 1, 1};
    int _width = 512, _height = 512;
    RenderTextureFormat _format = RenderTextureFormat::ARGB32;
    UndoRedoType _undo = UndoRedoType::None;
    int _statesLimit = 10;

    std::shared_ptr<RenderTexture> _current;
    std::shared_ptr<RenderTexture> _preview;  // kept while hidden
    bool _previewShown = false;
    // Where the preview may differ from the committed texture, and that texture's version when last counted.
    RectInt _previewDiffers;
    bool _previewDiffersAll = true;
    std::uint64_t _previewVersion = 0;
    PixelBuffer _original;
    detail::TileUndoStore _states;
    std::uint64_t _trackedVersion = 0;  // the texture's version after the last change the undo store counted
    bool _paintMarked = false;          // the running paint operation reported what it wrote
};

}  // namespace engine
