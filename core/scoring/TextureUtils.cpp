#include "core/scoring/TextureUtils.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace Zib::ImageProcessing {

std::shared_ptr<engine::RenderTexture> TextureUtils::Resize(const std::shared_ptr<engine::Texture>& texture,
                                                            int targetSize) {
    engine::RenderTextureDescriptor d;
    d.width = d.height = targetSize;
    d.depthBufferBits = 0;
    d.colorFormat = engine::RenderTextureFormat::ARGB32;
    d.sRGB = true;
    auto rt = engine::RenderTexture::GetTemporary(d);
    const auto previous = engine::RenderTexture::Active();
    engine::Graphics::Blit(texture, rt);
    engine::RenderTexture::SetActive(previous);
    return rt;
}

bool TextureUtils::IsUniformTexture(const engine::Texture& texture) { return texture.Width() == texture.Height(); }

bool TextureUtils::IsPowerOfTwoTexture(const engine::Texture& texture) {
    return IsPowerOfTwo(texture.Width()) && IsPowerOfTwo(texture.Height());
}

bool TextureUtils::IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace Zib::ImageProcessing
