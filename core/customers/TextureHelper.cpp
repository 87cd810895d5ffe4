/*
 * Hands out temporary render textures and copies their pixels into textures the CPU can read. A
 * caller can draw into the result of GetRenderTexture, then pass it to GetReadableCopy, which can
 * also release it in the same call.
 */
#include "core/customers/TextureHelper.h"

#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Game {

std::shared_ptr<engine::RenderTexture> TextureHelper::GetRenderTexture(int width, int height, int depth,
                                                                       engine::RenderTextureFormat format,
                                                                       int antiAliasing) {
    engine::RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.depthBufferBits = depth;
    d.colorFormat = format;
    d.sRGB = true;
    d.msaaSamples = antiAliasing;
    return engine::RenderTexture::GetTemporary(d);
}

std::shared_ptr<engine::Texture2D> TextureHelper::GetReadableCopy(
        const std::shared_ptr<engine::RenderTexture>& renderTexture, engine::TextureWrapMode wrapMode,
        engine::TextureFormat format, bool mipMaps, bool releaseOriginalTex) {
    const int w = renderTexture->Width(), h = renderTexture->Height();
    auto copy = std::make_shared<engine::Texture2D>(w, h, format, mipMaps, false, renderTexture->Name());
    // ReadPixels reads from the active target, which is global state, so the source has to be
    // active during the read. Without putting the previous one back, later drawing would land in
    // the source.
    const auto previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(renderTexture);
    copy->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0, mipMaps);
    engine::RenderTexture::SetActive(previous);
    // Release waits until the pixels are read and the source is no longer the active target.
    if (releaseOriginalTex) engine::RenderTexture::ReleaseTemporary(renderTexture);
    copy->Apply(mipMaps);
    copy->SetWrapMode(wrapMode);
    return copy;
}

}  // namespace Game
