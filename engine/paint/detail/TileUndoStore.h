#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/math/RectInt.h"
#include "engine/render/Texture.h"  // the pixel buffer

namespace engine::detail {

/// Undo and redo states of one texture kept as immutable tiles that states share: a state costs only the tiles
/// that changed since the state before it. A working copy follows the pixels between states; its changed tiles are
/// copied a few per frame (Refresh), so storing a state copies only what changed since the last refresh, in
/// parallel when that is much. Every state is still a whole texture: Undo and Redo restore every texel.
class TileUndoStore {
public:
    /// Tile edge in texels.
    static constexpr int TileSize = 64;

    /// Most states kept in each of the undo and redo stacks; older ones are dropped.
    void SetLimit(int limit);
    int Limit() const { return _limit; }
    /// Forgets every state and the working copy.
    void Clear();
    /// Forgets the undo and redo states; the working copy stays.
    void ClearStates() {
        _undo.clear();
        _redo.clear();
    }

    /// The texels of region (row 0 at the bottom) changed since the working copy was taken.
    void MarkDirty(const RectInt& region);
    /// Every texel changed.
    void MarkAllDirty();
    /// Tiles of the working copy that no longer match the pixels.
    int DirtyTiles() const { return _dirtyCount; }
    /// True while the working copy lags behind the pixels (or was never taken).
    bool NeedsRefresh() const { return _working.empty() || _dirtyCount > 0; }

    /// Copies up to maxBytes of changed tiles from pixels into the working copy; returns the bytes copied.
    std::size_t Refresh(const PixelBuffer& pixels, std::size_t maxBytes);
    /// Pushes the pixels as an undo state (the oldest drops past the limit) and forgets the redo states.
    void Push(const PixelBuffer& pixels);
    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }
    /// Restores the last undo state into pixels, keeping the pixels as a redo state; returns the texels written
    /// (an empty rectangle when nothing differed), or false without a state.
    bool Undo(PixelBuffer& pixels, RectInt& written);
    /// Re-applies the last undone state the same way.
    bool Redo(PixelBuffer& pixels, RectInt& written);

    /// Bytes of every distinct tile held (working copy and states).
    std::size_t MemoryBytes() const;
    std::size_t UndoCount() const { return _undo.size(); }
    std::size_t RedoCount() const { return _redo.size(); }

private:
    using Tile = std::shared_ptr<std::vector<std::uint8_t>>;
    using Snapshot = std::vector<Tile>;

    void EnsureGeometry(const PixelBuffer& pixels);
    RectInt TileRect(int index) const;
    void CopyTile(const PixelBuffer& pixels, int index);
    /// Brings the working copy level with the pixels (every dirty tile copied) and returns it.
    const Snapshot& Capture(const PixelBuffer& pixels);
    bool Restore(std::deque<Snapshot>& from, std::deque<Snapshot>& to, PixelBuffer& pixels, RectInt& written);
    void Trim(std::deque<Snapshot>& states) const;

    int _limit = 10;
    int _width = 0, _rows = 0, _bpp = 0;
    PixelLayout _layout = PixelLayout::None;
    int _tilesX = 0, _tilesY = 0;
    Snapshot _working;
    std::vector<std::uint8_t> _dirty;
    int _dirtyCount = 0;
    int _cursor = 0;
    std::vector<int> _scratch;
    std::deque<Snapshot> _undo, _redo;
};

}  // namespace engine::detail
