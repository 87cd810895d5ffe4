#pragma once

#include <memory>

#include "engine/render/TextureFormat.h"

namespace engine {
class Material;
class RenderTexture;
class Texture;
class Texture2D;
}  // namespace engine

namespace Zib::ImageProcessing {

/// Texture operations of the similarity sampling.
class TextureUtils {
public:
    /// A temporary targetSize x targetSize render texture (8-bit ARGB, sRGB, no depth) holding the source drawn
    /// with the engine's full-screen copy, sampled with the source's own filter. The caller releases it with
    /// RenderTexture::ReleaseTemporary. The active render target is left as it was.
    static std::shared_ptr<engine::RenderTexture> Resize(const std::shared_ptr<engine::Texture>& texture,
                                                         int targetSize);
    /// Shader of the gamma-correcting copy (linear to sRGB); the scoring registration adds it.
    static constexpr const char* GammaCorrectionShader = "Hidden/GammaCorrectionBlit";

    /// A new CPU texture (24-bit RGB, no mipmaps) named after rTex with "_Copy_RT2Tex2D", read from rTex while it
    /// is the active target (the previous target is restored). With a read/write other than Default or with gamma
    /// correction it reads from a temporary copy made that way, released afterwards.
    static std::shared_ptr<engine::Texture2D> RenderTexture2Texture2D(
            const std::shared_ptr<engine::RenderTexture>& rTex,
            engine::RenderTextureReadWrite overrideReadWrite = engine::RenderTextureReadWrite::Default,
            bool useGammaCorrection = false);
    /// A temporary render texture of the source's size and format with readWrite, holding the source copied
    /// through the gamma-correcting material when asked, plainly otherwise. Release it with ReleaseTemporary.
    static std::shared_ptr<engine::RenderTexture> CreateTemporalRenderTextureCopy(
            const std::shared_ptr<engine::RenderTexture>& source, engine::RenderTextureReadWrite readWrite,
            bool useGammaCorrection);
    /// A material on the gamma-correcting shader, made once; without the shader it logs an error and is made anyway
    /// (it then draws nothing).
    static const std::shared_ptr<engine::Material>& GetGammaCorrectionBlitMaterial();
    /// A new size x size CPU texture in the source's format without mipmaps, the source resampled into it.
    static std::shared_ptr<engine::Texture2D> ScaleTexture(const std::shared_ptr<engine::Texture2D>& texture, int size);
    /// Destroys the texture (null: nothing).
    static void DisposeTex(const std::shared_ptr<engine::Texture>& texture);
    /// Width equals height.
    static bool IsUniformTexture(const engine::Texture& texture);
    /// Width and height are both powers of two.
    static bool IsPowerOfTwoTexture(const engine::Texture& texture);
    /// n is a power of two (n >= 1).
    static bool IsPowerOfTwo(int n);
};

}  // namespace Zib::ImageProcessing
