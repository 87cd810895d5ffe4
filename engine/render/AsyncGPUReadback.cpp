/*
 * Serves pixel read-backs from a texture's CPU pixels while keeping the delay of a real GPU
 * read-back. A request copies its region at once and joins a pending list; a later Update writes
 * the destination, marks it done and runs its callback. Failed requests take the same path with
 * the error flag set and no data, so callers handle both alike. All methods share one static state
 * without a lock, so they belong on one thread.
 */
#include "engine/render/AsyncGPUReadback.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ScratchVector.h"
#include "engine/render/RenderSystem.h"

#include "engine/render/Texture.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

namespace {
// Limits how many finished requests, and the pixel storage they keep, are held for reuse; those
// beyond it are simply released.
constexpr std::size_t kMaxSpareRequests = 64;

struct ReadbackState {
    std::vector<std::shared_ptr<AsyncGPUReadbackRequest>> pending;
    std::vector<std::shared_ptr<AsyncGPUReadbackRequest>> spare;  // finished, held by nobody else: reused
    int frame = 0;
    bool supported = true;
    int failNext = 0;
};
ReadbackState& State() {
    static ReadbackState state;
    return state;
}

// A format not listed falls through to RGBA8.
PixelLayout LayoutFor(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8:
            return PixelLayout::R8;
        case TextureFormat::RG16:
            return PixelLayout::RG8;
        case TextureFormat::RGB24:
            return PixelLayout::RGB8;
        case TextureFormat::RGBAFloat:
            return PixelLayout::RGBAF;
        case TextureFormat::ARGB32:
            return PixelLayout::ARGB8;
        case TextureFormat::RGBA32:
            return PixelLayout::RGBA8;
    }
    return PixelLayout::RGBA8;
}
}  // namespace

std::shared_ptr<AsyncGPUReadbackRequest> AsyncGPUReadback::Request(const std::shared_ptr<Texture>& source,
                                                                   TextureFormat format, Callback callback) {
    const int w = source ? source->Width() : 0, h = source ? source->Height() : 0;
    const int d = source ? source->CpuPixels().Depth() : 1;
    // Takes the first slice only: a depth of 8 becomes 1, while a depth of 0 stays 0 and fails the
    // range check. A null source gives zero sizes and ends as a failed request, not a crash.
    return Request(source, 0, w, 0, h, 0, std::min(d, 1), format, std::move(callback));
}

std::shared_ptr<AsyncGPUReadbackRequest> AsyncGPUReadback::Request(const std::shared_ptr<Texture>& source, int x,
                                                                   int width, int y, int height, int z, int depth,
                                                                   TextureFormat format, Callback callback) {
    RenderSystem::EnsureInstalled();
    auto& s = State();
    std::shared_ptr<AsyncGPUReadbackRequest> request;
    if (s.spare.empty()) {
        request = std::make_shared<AsyncGPUReadbackRequest>();
    } else {
        // A spare still carries its last use, so the fields not assigned below are reset here.
        request = std::move(s.spare.back());
        s.spare.pop_back();
        request->_done = false;
        request->_destination = {};
        request->_data.clear();  // keeps its storage for the snapshot below
    }
    request->_requestFrame = s.frame;
    request->_callback = std::move(callback);
    request->_width = width;
    request->_height = height;
    request->_depth = depth;
    bool ok = s.supported && source && !source->IsDestroyed();
    // Counts down on each request, even one that would have failed anyway.
    if (s.failNext > 0) {
        --s.failNext;
        ok = false;
    }
    if (ok) {
        const auto& p = source->CpuPixels();
        ok = x >= 0 && y >= 0 && z >= 0 && width > 0 && height > 0 && depth > 0 && x + width <= p.Width() &&
             y + height <= p.Height() && z + depth <= p.Depth();
        if (ok) {
            // Snapshot now: later paint must not show up in a read-back asked for earlier.
            PixelBuffer out(width, height, depth, LayoutFor(format), std::move(request->_data));
            if (out.Layout() == p.Layout() && IsByteLayout(p.Layout()) && BytesRoundTrip()) {
                // Same bytes either way: copy the rows instead of converting every texel through floats.
                const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(p.Layout()));
                // Example: a 2x2 region at x = 1, y = 2 of a 4x4 RGBA8 texture has 8-byte rows.
                // They start at source texels 2 * 4 + 1 = 9 and 13, bytes 36 and 52, and land at
                // bytes 0 and 8.
                const std::size_t rowBytes = static_cast<std::size_t>(width) * bpp;
                for (int k = 0; k < depth; ++k)
                    for (int j = 0; j < height; ++j)
                        std::memcpy(
                                out.Bytes().data() + (static_cast<std::size_t>(k) * height + j) * rowBytes,
                                p.Bytes().data() +
                                        ((static_cast<std::size_t>(z + k) * p.Height() + y + j) * p.Width() + x) * bpp,
                                rowBytes);
            } else {
                // Layouts differ, so each texel goes through Get and Set, which convert it.
                for (int k = 0; k < depth; ++k)
                    for (int j = 0; j < height; ++j)
                        for (int i = 0; i < width; ++i)
                            out.Set((k * height + j) * width + i,
                                    p.Get(((z + k) * p.Height() + y + j) * p.Width() + x + i));
            }
            request->_data = std::move(out.Bytes());
        }
    }
    request->_error = !ok;
    if (!ok) request->_data.clear();
    // Failed requests are queued too, so their callback still runs, from Update and never from
    // inside this call.
    s.pending.push_back(request);
    return request;
}

std::shared_ptr<AsyncGPUReadbackRequest> AsyncGPUReadback::RequestInto(std::span<std::uint8_t> destination,
                                                                       const std::shared_ptr<Texture>& source,
                                                                       TextureFormat format, Callback callback) {
    auto request = Request(source, format, std::move(callback));
    // The sizes must match exactly, as Finish copies by the data's size: 16x16 in RGBA32 needs 16
    // * 16 * 4 = 1024 bytes.
    if (!request->_error && request->_data.size() != destination.size()) {
        request->_error = true;
        request->_data.clear();
    }
    // Only a view is kept, so the caller's memory must outlive the request. Setting it after
    // queuing is fine because the copy waits for Update.
    request->_destination = destination;
    return request;
}

namespace {
void Finish(AsyncGPUReadbackRequest& r, std::span<std::uint8_t> destination, std::vector<std::uint8_t>& data) {
    if (!destination.empty() && !data.empty()) std::memcpy(destination.data(), data.data(), data.size());
    (void)r;
}
}  // namespace

void AsyncGPUReadback::Update() {
    auto& s = State();
    // Callbacks may make new requests; those wait for the next frame.
    ScratchVector<std::shared_ptr<AsyncGPUReadbackRequest>> ready;
    std::erase_if(s.pending, [&](const std::shared_ptr<AsyncGPUReadbackRequest>& r) {
        // A request stamped 0 stays through the Update that runs at frame 0 and is delivered by
        // the one at frame 1.
        if (r->_requestFrame >= s.frame) return false;
        ready->push_back(r);
        return true;
    });
    ++s.frame;
    for (auto& r : *ready) {
        Finish(*r, r->_destination, r->_data);
        // Set after the copy and before the callback, which therefore sees a finished request and
        // a filled destination.
        r->_done = true;
        if (r->_callback) r->_callback(*r);
    }
    for (auto& r : *ready) {
        // A count of 1 means only this list still holds the request. Reusing one that a caller
        // kept would change the result under it.
        if (r.use_count() != 1 || s.spare.size() >= kMaxSpareRequests) continue;
        r->_callback = nullptr;  // what it captured goes now; nobody can ask for the request again
        s.spare.push_back(std::move(r));
    }
}

void AsyncGPUReadback::WaitAllRequests() {
    auto& s = State();
    while (!s.pending.empty()) {
        // Back-dating makes every request due in this Update. The loop is for callbacks that ask
        // again, so it ends only once they stop.
        for (auto& r : s.pending) r->_requestFrame = s.frame - 1;
        Update();
    }
}

void AsyncGPUReadback::CancelAll() {
    // Moved to a local list first, so releasing the callbacks below cannot disturb the shared one.
    // Callbacks are dropped without being called; whoever holds a request sees it done with an
    // error.
    auto pending = std::move(State().pending);
    State().pending.clear();
    State().spare.clear();
    for (auto& r : pending) {
        r->_done = true;
        r->_error = true;
        r->_data.clear();
        r->_callback = nullptr;
    }
}

int AsyncGPUReadback::PendingCount() { return static_cast<int>(State().pending.size()); }
bool AsyncGPUReadback::IsSupported() { return State().supported; }
// Affects new requests only, since success is settled when a request is made.
void AsyncGPUReadback::SetSupported(bool supported) { State().supported = supported; }
// Replaces the remaining count instead of adding to it; a negative count becomes 0.
void AsyncGPUReadback::FailNextRequests(int count) { State().failNext = std::max(count, 0); }

}  // namespace engine
