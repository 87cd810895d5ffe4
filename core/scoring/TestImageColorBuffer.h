#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Color32.h"
#include "engine/routine/Routine.h"

namespace engine {
class Texture;
}

namespace Zib::ImageProcessing {

/// One sampled image: a texture scaled to a square sample, read back from the GPU and optionally box-blurred,
/// as 8-bit RGBA pixels in the texture's row order. Unloaded, then loading (LoadFrom until the read-back and blur
/// are done), then loaded. Main thread only; the blur job is the only other user of the pixels while it runs.
class TestImageColorBuffer {
public:
    /// name appears in the warnings.
    explicit TestImageColorBuffer(std::string name = "sample") : _name(std::move(name)) {}
    ~TestImageColorBuffer() { Dispose(); }
    TestImageColorBuffer(const TestImageColorBuffer&) = delete;
    TestImageColorBuffer& operator=(const TestImageColorBuffer&) = delete;

    /// Samples texture at targetSize x targetSize: resize, asynchronous read-back (polled once a frame), blur as a
    /// job (polled once a frame). Throws std::logic_error when the device has no asynchronous read-back. A
    /// read-back that fails leaves the buffer unloaded with no pixels and logs a warning; a radius too wide for the
    /// sample is clamped with a warning.
    engine::Routine LoadFrom(std::shared_ptr<engine::Texture> texture, int targetSize, int blurRadius);
    /// Releases the pixels (a second call does nothing). Safe while a load is under way: the load then ends
    /// without result, and a running blur keeps its own hold on the pixels until it finishes.
    void Dispose();

    /// The pixels hold a complete sample.
    bool IsLoaded() const { return _isLoaded; }
    /// Number of pixels (0 when none).
    int Length() const { return static_cast<int>(_colorArray.Length()); }
    /// Side of the sample, pixels (0 when none).
    int Width() const { return _width; }
    /// The pixels.
    const engine::NativeArray<engine::Color32>& ColorArray() const { return _colorArray; }
    /// Name given at construction.
    const std::string& Name() const { return _name; }

private:
    void Release();

    std::string _name;
    engine::NativeArray<engine::Color32> _colorArray;
    engine::JobHandle _blur;
    // The blur's scratch, kept from load to load of one size (the result is reloaded every evaluation); a load
    // takes it only once the blur last given it has finished, since a disposed load's blur may still be running.
    engine::NativeArray<engine::Color32> _blurScratch;
    engine::JobHandle _scratchUser;
    int _width = 0;
    bool _isLoaded = false;
    std::uint64_t _generation = 0;  // bumped by every load and dispose; a load that sees it move gives up
};

}  // namespace Zib::ImageProcessing
