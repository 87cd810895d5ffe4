/*
 * Keeps the undo and redo history of one texture as lists of pointers to tiles, so an unchanged
 * tile is a single allocation shared by several states. Edits mark tiles dirty, Refresh copies
 * some of them into the working copy ahead of time, and Push, Undo and Redo copy the rest before
 * sharing the working copy as a state. A clean tile is taken to match the pixels, so every edit
 * must be reported through MarkDirty or MarkAllDirty before the next state is stored or restored.
 */
#include "engine/paint/detail/TileUndoStore.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/jobs/JobSystem.h"

namespace engine::detail {

namespace {
// Above this many tiles to copy at once, the copies run as parallel jobs.
constexpr int kParallelTiles = 32;
}  // namespace

// A negative limit counts as 0, which empties both stacks and turns Push into a no-op.
void TileUndoStore::SetLimit(int limit) {
    _limit = std::max(limit, 0);
    Trim(_undo);
    Trim(_redo);
}

void TileUndoStore::Clear() {
    ClearStates();
    _working.clear();
    _dirty.clear();
    _dirtyCount = 0;
    _width = _rows = _bpp = _tilesX = _tilesY = 0;
    _layout = PixelLayout::None;
}

// The newest state is at the back, so the oldest go first.
void TileUndoStore::Trim(std::deque<Snapshot>& states) const {
    while (static_cast<int>(states.size()) > _limit) states.pop_front();
}

void TileUndoStore::EnsureGeometry(const PixelBuffer& pixels) {
    // A buffer with depth is handled as one tall image: height 64 and depth 4 give 256 rows.
    const int rows = pixels.Height() * pixels.Depth();
    if (pixels.Width() == _width && rows == _rows && pixels.Layout() == _layout && !_working.empty()) return;
    // A texture of another size or layout: the old states cannot apply to it.
    Clear();
    _width = pixels.Width();
    _rows = rows;
    _layout = pixels.Layout();
    _bpp = BytesPerPixel(_layout);
    // Rounds up so that a partial tile covers the remainder: a width of 130 gives 193 / 64 = 3
    // tiles, the last one 2 texels wide.
    _tilesX = (_width + TileSize - 1) / TileSize;
    _tilesY = (_rows + TileSize - 1) / TileSize;
    _working.assign(static_cast<std::size_t>(_tilesX) * _tilesY, nullptr);
    // The slots are still null, so all start dirty; Capture then fills each one before a state can
    // hold it.
    _dirty.assign(_working.size(), 1);
    _dirtyCount = static_cast<int>(_working.size());
    _cursor = 0;
}

void TileUndoStore::MarkDirty(const RectInt& region) {
    if (_working.empty()) return;  // no working copy yet: everything is copied when one is made
    const int x0 = std::max(region.XMin(), 0), y0 = std::max(region.YMin(), 0);
    const int x1 = std::min(region.XMax(), _width), y1 = std::min(region.YMax(), _rows);
    if (x1 <= x0 || y1 <= y0) return;
    // The upper bounds are exclusive, hence the - 1: a region ending at x = 64 touches tile 0
    // only, one ending at 65 also tile 1.
    for (int ty = y0 / TileSize; ty <= (y1 - 1) / TileSize; ++ty)
        for (int tx = x0 / TileSize; tx <= (x1 - 1) / TileSize; ++tx) {
            std::uint8_t& d = _dirty[static_cast<std::size_t>(ty) * _tilesX + tx];
            // Counting only the change from clean to dirty keeps _dirtyCount equal to the number
            // of set flags, which Refresh and Capture rely on to stop early.
            if (!d) {
                d = 1;
                ++_dirtyCount;
            }
        }
}

void TileUndoStore::MarkAllDirty() {
    std::fill(_dirty.begin(), _dirty.end(), 1);
    _dirtyCount = static_cast<int>(_dirty.size());
}

RectInt TileUndoStore::TileRect(int index) const {
    const int tx = index % _tilesX, ty = index / _tilesX;
    const int x = tx * TileSize, y = ty * TileSize;
    return RectInt(x, y, std::min(TileSize, _width - x), std::min(TileSize, _rows - y));
}

// Stores the tile's rows packed without gaps. A tile's byte size depends only on the geometry, and
// a change of geometry drops all tiles, so a reused buffer already has the right length.
void TileUndoStore::CopyTile(const PixelBuffer& pixels, int index) {
    const RectInt r = TileRect(index);
    const std::size_t rowBytes = static_cast<std::size_t>(r.width) * _bpp;
    Tile& tile = _working[index];
    // A tile no state shares is overwritten in place; a shared one is left to its states.
    if (!tile || tile.use_count() != 1) tile = std::make_shared<std::vector<std::uint8_t>>(rowBytes * r.height);
    const std::uint8_t* src = pixels.Bytes().data();
    std::uint8_t* dst = tile->data();
    for (int row = 0; row < r.height; ++row)
        std::memcpy(dst + row * rowBytes,
                    src + (static_cast<std::size_t>(r.y + row) * _width + r.x) * static_cast<std::size_t>(_bpp),
                    rowBytes);
}

// The budget is checked before each tile, so the last one may overshoot it: with full tiles of
// 16384 bytes, a maxBytes of 20000 copies two, 32768 bytes. A budget of 0 copies nothing.
std::size_t TileUndoStore::Refresh(const PixelBuffer& pixels, std::size_t maxBytes) {
    EnsureGeometry(pixels);
    std::size_t copied = 0;
    const int count = static_cast<int>(_working.size());
    for (int n = 0; n < count && _dirtyCount > 0 && copied < maxBytes; ++n) {
        const int i = _cursor;
        // The cursor persists between calls, so the next call goes on after the last tile copied
        // and a tile repainted every frame cannot hold back the others.
        _cursor = (_cursor + 1) % count;
        if (!_dirty[i]) continue;
        CopyTile(pixels, i);
        _dirty[i] = 0;
        --_dirtyCount;
        const RectInt r = TileRect(i);
        copied += static_cast<std::size_t>(r.width) * r.height * _bpp;
    }
    return copied;
}

// The result refers to the working copy itself, which later refreshes change; callers store a copy
// of it to keep a state.
const TileUndoStore::Snapshot& TileUndoStore::Capture(const PixelBuffer& pixels) {
    EnsureGeometry(pixels);
    if (_dirtyCount == 0) return _working;
    _scratch.clear();
    for (int i = 0; i < static_cast<int>(_dirty.size()); ++i)
        if (_dirty[i]) _scratch.push_back(i);
    if (static_cast<int>(_scratch.size()) < kParallelTiles) {
        for (int i : _scratch) CopyTile(pixels, i);
    } else {
        // Distinct tiles per job: each writes only its own slot of the working copy.
        JobSystem::ScheduleParallelFor(
                _scratch.size(), [this, &pixels](std::size_t k) { CopyTile(pixels, _scratch[k]); }, 8)
                .Complete();
    }
    std::fill(_dirty.begin(), _dirty.end(), 0);
    _dirtyCount = 0;
    return _working;
}

// Undo brings back the pixels as they were pushed, so this is to be called before an edit, not
// after it.
void TileUndoStore::Push(const PixelBuffer& pixels) {
    if (_limit == 0) return;
    // Copies only the tile pointers. The raised use counts make CopyTile allocate a new tile the
    // next time one of these changes.
    _undo.push_back(Capture(pixels));
    Trim(_undo);
    _redo.clear();
}

bool TileUndoStore::Restore(std::deque<Snapshot>& from, std::deque<Snapshot>& to, PixelBuffer& pixels,
                            RectInt& written) {
    if (from.empty()) return false;
    const int rows = pixels.Height() * pixels.Depth();
    if (pixels.Width() != _width || rows != _rows || pixels.Layout() != _layout) {
        // The texture changed size since the states were stored: they no longer fit.
        Clear();
        return false;
    }
    // Besides saving the way back, this brings the working copy level with the pixels, which the
    // pointer comparison below depends on.
    to.push_back(Capture(pixels));
    Trim(to);
    Snapshot state = std::move(from.back());
    from.pop_back();
    // Starts inverted, so x1 stays 0 when no tile differs and the written rectangle comes out
    // empty.
    int x0 = _width, y0 = _rows, x1 = 0, y1 = 0;
    std::uint8_t* dst = pixels.Bytes().data();
    for (int i = 0; i < static_cast<int>(state.size()); ++i) {
        // The same pointer means the same bytes. Different pointers may still hold equal bytes;
        // such a tile is rewritten and counted as written.
        if (state[i] == _working[i]) continue;
        const RectInt r = TileRect(i);
        const std::size_t rowBytes = static_cast<std::size_t>(r.width) * _bpp;
        const std::uint8_t* src = state[i]->data();
        for (int row = 0; row < r.height; ++row)
            std::memcpy(dst + (static_cast<std::size_t>(r.y + row) * _width + r.x) * static_cast<std::size_t>(_bpp),
                        src + row * rowBytes, rowBytes);
        // Adopting the state's tile keeps the working copy equal to the pixels, so nothing needs
        // to be marked dirty after a restore.
        _working[i] = state[i];
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
    }
    written = x1 > x0 ? RectInt(x0, y0, x1 - x0, y1 - y0) : RectInt();
    return true;
}

bool TileUndoStore::Undo(PixelBuffer& pixels, RectInt& written) { return Restore(_undo, _redo, pixels, written); }

bool TileUndoStore::Redo(PixelBuffer& pixels, RectInt& written) { return Restore(_redo, _undo, pixels, written); }

// Tiles are told apart by address, so one of 16384 bytes shared by the working copy and two states
// adds 16384 once.
std::size_t TileUndoStore::MemoryBytes() const {
    std::unordered_set<const void*> seen;
    std::size_t bytes = 0;
    auto count = [&](const Snapshot& s) {
        for (const Tile& t : s)
            if (t && seen.insert(t.get()).second) bytes += t->size();
    };
    count(_working);
    for (const auto& s : _undo) count(s);
    for (const auto& s : _redo) count(s);
    return bytes;
}

}  // namespace engine::detail
