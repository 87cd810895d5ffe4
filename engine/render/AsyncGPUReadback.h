#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/InplaceFunction.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class Texture;

/// One asynchronous read-back: done on a later frame, with the texels or an error.
class AsyncGPUReadbackRequest {
public:
    /// True once the request finished, with or without an error.
    bool Done() const { return _done; }
    /// True when the read-back failed (the data is then empty).
    bool HasError() const { return _error; }
    /// Width read, texels.
    int Width() const { return _width; }
    /// Height read, texels.
    int Height() const { return _height; }
    /// Slices read.
    int LayerCount() const { return _depth; }
    /// The bytes read (RGBA32: 4 per texel, rows from the bottom); empty until done or on error.
    const std::vector<std::uint8_t>& GetData() const { return _data; }

private:
    friend class AsyncGPUReadback;
    bool _done = false, _error = false;
    int _width = 0, _height = 0, _depth = 1;
    int _requestFrame = 0;
    std::vector<std::uint8_t> _data;
    std::span<std::uint8_t> _destination;
    InplaceFunction<void(const AsyncGPUReadbackRequest&)> _callback;
};

/// Asynchronous copies of texture texels to the CPU. The texels are taken when the request is made; the
/// request completes in the first Update of a later frame (the render system calls Update once a frame),
/// so nothing stalls and no caller sees the data in the frame it asked. Main thread only. A steady stream of
/// small requests allocates nothing: a finished request that nobody holds any more is reused, with its storage, and
/// a callback with a few captured handles is kept inside the request.
class AsyncGPUReadback {
public:
    using Callback = InplaceFunction<void(const AsyncGPUReadbackRequest&)>;

    /// Reads the whole texture (slice 0) in format (RGBA32, R8, RG16, RGB24 or RGBAFloat).
    static std::shared_ptr<AsyncGPUReadbackRequest> Request(const std::shared_ptr<Texture>& source,
                                                            TextureFormat format = TextureFormat::RGBA32,
                                                            Callback callback = {});
    /// Reads a block; a block outside the texture completes with an error.
    static std::shared_ptr<AsyncGPUReadbackRequest> Request(const std::shared_ptr<Texture>& source, int x, int width,
                                                            int y, int height, int z, int depth, TextureFormat format,
                                                            Callback callback = {});
    /// Reads the whole texture into destination, which must stay alive and unmoved until the request is
    /// done; a destination of the wrong size completes with an error.
    static std::shared_ptr<AsyncGPUReadbackRequest> RequestInto(std::span<std::uint8_t> destination,
                                                                const std::shared_ptr<Texture>& source,
                                                                TextureFormat format = TextureFormat::RGBA32,
                                                                Callback callback = {});
    /// Completes every request made before this frame; called once a frame.
    static void Update();
    /// Completes every outstanding request now.
    static void WaitAllRequests();
    /// Ends every outstanding request with an error, without callbacks or writes to caller buffers (the engine's
    /// teardown: the objects that asked are gone).
    static void CancelAll();
    /// Requests not yet done.
    static int PendingCount();
    /// Whether the device supports read-back (true by default; tests turn it off).
    static bool IsSupported();
    /// Switches support (for tests and devices without it).
    static void SetSupported(bool supported);
    /// Makes the next count requests fail (tests of error paths).
    static void FailNextRequests(int count);
};

}  // namespace engine
