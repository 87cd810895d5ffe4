/*
 * Composes the share photo on the GPU and reads it back as a texture. Background and offset are
 * written to a private material copy, the photo is blitted through it into a temporary render
 * texture, and the pixels are copied out.
 */
#include "mobile/ui/PhotoImageFrame.h"

#include "core/customers/TextureHelper.h"
#include "engine/io/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace Game::Mobile {

engine::Material* PhotoImageFrame::BlitMaterialCopy() {
    // Copied once: assigning another frameBlitMaterial later doesn't change a copy that already
    // exists.
    if (!_blitMaterialCopy && frameBlitMaterial)
        _blitMaterialCopy = std::make_shared<engine::Material>(*frameBlitMaterial);
    return _blitMaterialCopy.get();
}

std::shared_ptr<engine::Texture2D> PhotoImageFrame::CombineTextureWithFrame(
        const std::shared_ptr<engine::Texture>& sourceTexture, const BgTextureData& bg) {
    engine::Material* material = BlitMaterialCopy();
    if (!sourceTexture || !material) {
        engine::Log::Warning("The share photo needs a photo and the frame's blit material", this);
        return nullptr;
    }
    // The copy keeps its values between calls, so both properties are set again before every blit.
    material->SetTexture(BgTexProperty, bg.tex);
    material->SetVector(MainTexUVOffsetProperty,
                        engine::Vector4(bg.characterTexUvOffset.x, bg.characterTexUvOffset.y, 0.0f, 0.0f));
    // Sized by the photo, not the background: an 8 by 4 photo gives an 8 by 4 result.
    auto target = engine::RenderTexture::GetTemporary(sourceTexture->Width(), sourceTexture->Height(), 0,
                                                      engine::RenderTextureFormat::ARGB32,
                                                      engine::RenderTextureReadWrite::sRGB);
    engine::Graphics::Blit(sourceTexture, target, *material);
    // Read back into a new texture and give the render texture back to the pool.
    return TextureHelper::GetReadableCopy(target, sourceTexture->WrapMode(), engine::TextureFormat::ARGB32, false,
                                          true);
}

void PhotoImageFrame::OnDestroyed() {
    if (_blitMaterialCopy) _blitMaterialCopy->Destroy();
    // Cleared after Destroy so that BlitMaterialCopy can't return the destroyed material.
    _blitMaterialCopy.reset();
}

}  // namespace Game::Mobile
