/*
 * Copies a texture by drawing it into a temporary render target and reading those pixels back into
 * a new texture. The active render target is shared state, so it is saved, switched for the read
 * and put back at the end.
 */
#include "core/utils/TextureExtensions.h"

#include "engine/math/Rect.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

std::shared_ptr<engine::Texture2D> TextureExtensions::Decompress(const std::shared_ptr<engine::Texture>& source) {
    if (!source) return nullptr;
    const int width = source->Width();
    const int height = source->Height();
    const auto temporary = engine::RenderTexture::GetTemporary(width, height, 0, engine::RenderTextureFormat::Default,
                                                               engine::RenderTextureReadWrite::Linear);
    // Captured before the blit, which makes its destination active: restoring that one would leave a
    // released temporary as the render target.
    const auto previous = engine::RenderTexture::Active();
    engine::Graphics::Blit(source, temporary);
    // ReadPixels takes its pixels from the active target, so the temporary has to be active here.
    engine::RenderTexture::SetActive(temporary);
    auto copy = std::make_shared<engine::Texture2D>(width, height);
    copy->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    copy->Apply();
    // Restored before the release, so the released temporary is not left active.
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(temporary);
    return copy;
}
