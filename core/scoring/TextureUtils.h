#pragma once

#include <memory>

namespace engine {
class RenderTexture;
class Texture;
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
    /// Width equals height.
    static bool IsUniformTexture(const engine::Texture& texture);
    /// Width and height are both powers of two.
    static bool IsPowerOfTwoTexture(const engine::Texture& texture);
    /// n is a power of two (n >= 1).
    static bool IsPowerOfTwo(int n);
};

}  // namespace Zib::ImageProcessing
