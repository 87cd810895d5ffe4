/*
 * Turns a texture into an array of pixels on the CPU: scale on the GPU, read back, copy, blur in a
 * job if asked, then mark as loaded. LoadFrom is suspended during the read-back and the blur, and
 * after each wait it compares its own generation with the member, so a Dispose or a newer load
 * makes it end without touching state that is no longer its own. Pixel arrays are shared handles,
 * which lets a running job outlive the buffer's interest in them.
 */
#include "core/scoring/TestImageColorBuffer.h"

#include <cstring>
#include <stdexcept>

#include "core/scoring/BoxBlurColor32Job.h"
#include "core/scoring/TextureUtils.h"
#include "engine/io/Log.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Wait.h"

namespace Zib::ImageProcessing {

namespace {

// Gives the temporary render texture back to the pool however the load ends (finished, failed, or its
// routine destroyed with its host).
struct TemporaryRelease {
    std::shared_ptr<engine::RenderTexture> texture;
    ~TemporaryRelease() {
        if (texture) engine::RenderTexture::ReleaseTemporary(texture);
    }
};

}  // namespace

void TestImageColorBuffer::Release() {
    // Dropping the handle frees the pixels unless a running blur job still holds them; it frees them when done.
    _colorArray = {};
    _blur = {};
    _width = 0;
}

void TestImageColorBuffer::Dispose() {
    ++_generation;
    _isLoaded = false;
    Release();
    _blurScratch = {};  // a running blur keeps its own hold on it
    _scratchUser = {};
}

engine::Routine TestImageColorBuffer::LoadFrom(std::shared_ptr<engine::Texture> texture, int targetSize,
                                               int blurRadius) {
    _isLoaded = false;
    Release();
    // Taking a new number also retires an earlier load of this buffer that is still suspended.
    const std::uint64_t generation = ++_generation;
    if (!texture || targetSize <= 0) {
        engine::Log::Warning("Cannot sample " + _name + ": " +
                             (texture ? "the sample size is not positive." : "no texture."));
        co_return;
    }
    if (!engine::AsyncGPUReadback::IsSupported())
        throw std::logic_error(
                "Sampling " + _name +
                " needs asynchronous GPU read-back, which this device does not support (not implemented).");

    TemporaryRelease resized{TextureUtils::Resize(texture, targetSize)};
    const int w = resized.texture->Width(), h = resized.texture->Height();
    const auto request = engine::AsyncGPUReadback::Request(resized.texture, engine::TextureFormat::RGBA32);
    co_await engine::Wait::Until([&request] { return request->Done(); });
    if (generation != _generation) co_return;  // disposed or reloaded meanwhile

    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const auto& data = request->GetData();
    // The length test guards the memcpy below, which copies data.size() bytes into count pixels: a
    // sample of 128 x 128 must bring 16384 * 4 = 65536 bytes.
    if (request->HasError() || data.size() != count * sizeof(engine::Color32)) {
        engine::Log::Warning("GPU read-back of " + _name + " (" + texture->Name() +
                             ") failed; the sample stays unloaded and is not scored.");
        co_return;
    }
    engine::NativeArray<engine::Color32> pixels(count, engine::Allocator::Persistent,
                                                engine::NativeArrayOptions::UninitializedMemory);
    std::memcpy(pixels.AsSpan().data(), data.data(), data.size());
    // Both handles refer to the same storage, so what the blur job writes to pixels appears in
    // _colorArray.
    _colorArray = pixels;
    _width = w;

    const int radius = BoxBlurColor32Job::ClampRadius(blurRadius, w, h, _name.c_str());
    if (radius > 0) {
        if (_blurScratch.Length() != count || !_scratchUser.IsCompleted())
            _blurScratch = engine::NativeArray<engine::Color32>(count, engine::Allocator::Persistent,
                                                                engine::NativeArrayOptions::UninitializedMemory);
        BoxBlurColor32Job job;
        job.copy = _blurScratch;
        job.w = w;
        job.h = h;
        job.r = radius;
        job.results = pixels;
        _blur = job.Schedule();
        // Release clears _blur at the start of a reload but leaves this handle, so the reload can
        // still tell that an earlier blur is using the scratch.
        _scratchUser = _blur;
        co_await engine::Wait::Until([this] { return _blur.IsCompleted(); });
        // Without this check a superseded load would clear the newer load's _blur and mark its
        // unfinished pixels as loaded.
        if (generation != _generation) co_return;
        _blur.Complete();
        _blur = {};
    }
    _isLoaded = true;
}

}  // namespace Zib::ImageProcessing
