/*
 * Implements render textures on CPU pixel storage, together with the active target and a pool of
 * temporary textures. Both constructors end in a validated descriptor, from which the storage is
 * built and by which the pool later matches requests. The active target and the pool live in one
 * static object, so they are shared by the whole process and outlast a single engine unless
 * cleared. A temporary goes from GetTemporary to ReleaseTemporary, then either back out to a
 * matching request or, after enough idle calls of CollectTemporaries, to destruction.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/io/Log.h"

namespace engine {

namespace {

// The pool shares ownership of its textures. A caller that drops its pointer without
// ReleaseTemporary leaves the entry in use, and the pool then keeps the texture until it is
// destroyed or the pool is cleared.
struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
    // Calls of CollectTemporaries since the release; meaningful only while inUse is false.
    int idleFrames = 0;
};

struct RenderTargets {
    std::shared_ptr<RenderTexture> active;
    std::vector<PoolEntry> pool;
};

// Render state belongs to the main thread, like the GPU context it stands for.
RenderTargets& Targets() {
    static RenderTargets targets;
    return targets;
}

RenderTextureDescriptor DescriptorOf(int width, int height, int depthBits, RenderTextureFormat format,
                                     RenderTextureReadWrite readWrite, int antiAliasing) {
    RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.depthBufferBits = depthBits;
    // Default is resolved here so that a request for Default and one for ARGB32 give equal
    // descriptors and can share a pooled texture.
    d.colorFormat = format == RenderTextureFormat::Default ? RenderTextureFormat::ARGB32 : format;
    const bool floating = d.colorFormat == RenderTextureFormat::ARGBHalf ||
                          d.colorFormat == RenderTextureFormat::ARGBFloat ||
                          d.colorFormat == RenderTextureFormat::RFloat || d.colorFormat == RenderTextureFormat::RGFloat;
    // An explicit choice wins; Default means sRGB except for the four floating formats. So R8 with
    // Default gives true, RFloat with Default gives false, and RFloat with sRGB gives true.
    d.sRGB = readWrite == RenderTextureReadWrite::sRGB || (readWrite == RenderTextureReadWrite::Default && !floating);
    d.msaaSamples = antiAliasing;
    return d;
}

void Validate(const RenderTextureDescriptor& d) {
    if (d.width < 1 || d.height < 1 || d.volumeDepth < 1)
        throw std::invalid_argument("RenderTexture size " + std::to_string(d.width) + "x" + std::to_string(d.height) +
                                    "x" + std::to_string(d.volumeDepth) + " is invalid; every side must be at least 1");
    if (d.msaaSamples != 1 && d.msaaSamples != 2 && d.msaaSamples != 4 && d.msaaSamples != 8)
        throw std::invalid_argument("RenderTexture anti-aliasing must be 1, 2, 4 or 8");
    if (d.dimension == TextureDimension::Tex2D && d.volumeDepth != 1)
        throw std::invalid_argument("RenderTexture volume depth needs TextureDimension::Tex3D");
}

}  // namespace

// The switch has no default case, so a compiler can warn when a new format is left out; a value
// outside the enumeration falls through to RGBA8.
PixelLayout LayoutOf(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Default:
            return PixelLayout::RGBA8;
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::ARGBFloat:
            return PixelLayout::RGBAF;
        case RenderTextureFormat::RFloat:
            return PixelLayout::RF;
        case RenderTextureFormat::RGFloat:
            return PixelLayout::RGF;
        case RenderTextureFormat::R8:
            return PixelLayout::R8;
        case RenderTextureFormat::RG16:
            return PixelLayout::RG8;
        case RenderTextureFormat::Depth:
            return PixelLayout::RF;
    }
    return PixelLayout::RGBA8;
}

// Validates first, so a bad size throws before any buffer is built from it.
PixelBuffer RenderTexture::MakeStorage(const RenderTextureDescriptor& d) {
    Validate(d);
    return PixelBuffer(d.width, d.height, d.volumeDepth, LayoutOf(d.colorFormat));
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite, std::string name)
    : RenderTexture(DescriptorOf(width, height, depthBits, format, readWrite, 1), std::move(name)) {}

// The base class is built before _descriptor, which is why MakeStorage is static and reads the
// constructor's argument instead of the member.
RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor, std::string name)
    : Texture(std::move(name), MakeStorage(descriptor), descriptor.dimension), _descriptor(descriptor) {
    SetWrapMode(TextureWrapMode::Clamp);
}

void RenderTexture::SetEnableRandomWrite(bool enable) {
    if (_created) {
        Log::Warning("RenderTexture random write can only change before Create; release it first");
        return;
    }
    _descriptor.enableRandomWrite = enable;
}

// Only sets the flag: the pixels already exist from the constructor or the last Release. A
// destroyed texture cannot be created again.
bool RenderTexture::Create() {
    if (IsDestroyed()) return false;
    _created = true;
    return true;
}

void RenderTexture::Release() {
    if (IsDestroyed()) return;
    _created = false;
    // A fresh buffer of the same description replaces the old one, so earlier contents are lost
    // and the texture can be used again.
    ReplacePixels(MakeStorage(_descriptor));
}

std::shared_ptr<RenderTexture> RenderTexture::Active() { return Targets().active; }
// The active slot shares ownership, so a target stays alive while drawing goes to it. A destroyed
// target counts as null and selects the screen.
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    if (target && target->IsDestroyed()) target = nullptr;
    if (target) target->Create();
    Targets().active = std::move(target);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    Validate(descriptor);
    auto& pool = Targets().pool;
    for (auto& e : pool) {
        // The whole descriptor must match, and a texture that someone destroyed while it sat in
        // the pool is passed over. A reused texture is not cleared here: it still has the pixels
        // and settings its last user left, so callers must overwrite or clear it.
        if (!e.inUse && !e.texture->IsDestroyed() && e.texture->Descriptor() == descriptor) {
            e.inUse = true;
            e.idleFrames = 0;
            return e.texture;
        }
    }
    auto rt = std::make_shared<RenderTexture>(descriptor, "TempBuffer " + std::to_string(pool.size()));
    rt->Create();
    pool.push_back({rt, true, 0});
    return rt;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                                           int antiAliasing) {
    return GetTemporary(DescriptorOf(width, height, depthBits, format, readWrite, antiAliasing));
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) {
        Log::Warning("RenderTexture.ReleaseTemporary was given no texture");
        return;
    }
    for (auto& e : Targets().pool) {
        if (e.texture == texture) {
            // A second release warns but leaves a single free entry; it also restarts the idle
            // count.
            if (!e.inUse)
                Log::Warning("RenderTexture.ReleaseTemporary: \"" + texture->Name() + "\" was already released");
            e.inUse = false;
            e.idleFrames = 0;
            return;
        }
    }
    Log::Warning("RenderTexture.ReleaseTemporary: \"" + texture->Name() + "\" is not a temporary texture");
}

void RenderTexture::CollectTemporaries(int framesUnused) {
    auto& pool = Targets().pool;
    // Counting comes before the check, so with framesUnused at 3 a released texture reaches 1, 2
    // and then 3, and goes in the third call. Reuse sets the count back to 0.
    for (auto& e : pool)
        if (!e.inUse) ++e.idleFrames;
    std::erase_if(pool, [&](PoolEntry& e) {
        // Destroyed textures leave the pool even when marked in use.
        if (e.texture->IsDestroyed()) return true;
        if (e.inUse || e.idleFrames < framesUnused) return false;
        e.texture->Destroy();
        return true;
    });
}

void RenderTexture::ClearTemporaryPool() {
    auto& pool = Targets().pool;
    // Textures still in use are not destroyed, as their holders may go on drawing with them.
    // Releasing one after this logs that it is not a temporary, because its entry is gone.
    for (auto& e : pool)
        if (!e.inUse) e.texture->Destroy();
    pool.clear();
}

int RenderTexture::PooledFreeCount() {
    int n = 0;
    for (auto& e : Targets().pool) n += e.inUse ? 0 : 1;
    return n;
}

void RenderTexture::OnDestroyed() {
    _created = false;
    auto& t = Targets();
    // Without this the static slot would keep a destroyed texture as the drawing target.
    if (t.active.get() == this) t.active = nullptr;
    Texture::OnDestroyed();
}

}  // namespace engine
