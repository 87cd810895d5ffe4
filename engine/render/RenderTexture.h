#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// Everything that tells render textures apart in the temporary pool.
struct RenderTextureDescriptor {
    int width = 0;            ///< texels
    int height = 0;           ///< texels
    int volumeDepth = 1;      ///< slices of a 3D texture
    int depthBufferBits = 0;  ///< 0, 16, 24 or 32
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    bool sRGB = true;                ///< reads and writes in gamma space
    int msaaSamples = 1;             ///< anti-aliasing: 1, 2, 4 or 8
    bool enableRandomWrite = false;  ///< compute kernels may write it
    TextureDimension dimension = TextureDimension::Tex2D;
    bool useMipMap = false;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture that cameras, blits, immediate drawing and compute kernels write into.
class RenderTexture : public Texture {
public:
    /// A 2D render texture; Default read/write is sRGB for colour formats, as the project runs in gamma space.
    RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                  std::string name = "RenderTexture");
    /// A render texture from a full descriptor; throws on a size below 1 or an anti-aliasing other than 1, 2, 4, 8.
    explicit RenderTexture(const RenderTextureDescriptor& descriptor, std::string name = "RenderTexture");

    /// The descriptor it was made with.
    const RenderTextureDescriptor& Descriptor() const { return _descriptor; }
    /// Colour format.
    RenderTextureFormat Format() const { return _descriptor.colorFormat; }
    /// Depth-buffer bits.
    int Depth() const { return _descriptor.depthBufferBits; }
    /// Slices of a 3D texture (1 for 2D).
    int VolumeDepth() const { return _descriptor.volumeDepth; }
    /// Anti-aliasing samples.
    int AntiAliasing() const { return _descriptor.msaaSamples; }
    /// True when it reads and writes in gamma space.
    bool SRGB() const { return _descriptor.sRGB; }
    /// True when compute kernels may write it.
    bool EnableRandomWrite() const { return _descriptor.enableRandomWrite; }
    /// Allows compute writes; only before Create (as on a GPU).
    void SetEnableRandomWrite(bool enable);
    /// True once the storage exists (made by Create or first use).
    bool IsCreated() const { return _created; }
    /// Makes the storage (cleared to transparent black); true on success.
    bool Create();
    /// Frees the storage; the next use makes it again, cleared.
    void Release();

    /// The render target that drawing goes to; null means the screen.
    static std::shared_ptr<RenderTexture> Active();
    /// Makes a render target active (null for the screen).
    static void SetActive(std::shared_ptr<RenderTexture> target);

    /// A pooled render texture of this description; reuses a released one when one matches.
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    /// A pooled 2D render texture.
    static std::shared_ptr<RenderTexture> GetTemporary(
            int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32,
            RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default, int antiAliasing = 1);
    /// Returns a temporary to the pool; releasing null or a texture not from the pool logs a warning and does nothing.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    /// Frees pooled textures released at least framesUnused frames ago (the render system calls it each frame).
    static void CollectTemporaries(int framesUnused = 15);
    /// Frees every released pooled texture (textures still out stay valid but are forgotten by the pool).
    static void ClearTemporaryPool();
    /// Pooled textures currently released and waiting for reuse.
    static int PooledFreeCount();

protected:
    void OnDestroyed() override;

private:
    static PixelBuffer MakeStorage(const RenderTextureDescriptor& d);

    RenderTextureDescriptor _descriptor;
    bool _created = false;
};

/// Layout of a render-texture format's stored pixels.
PixelLayout LayoutOf(RenderTextureFormat format);

}  // namespace engine
