/*
 * Scales and copies textures by blitting them into render textures, and reads render textures back
 * into Texture2D objects. The active render target is global state, so the blitting and reading
 * code saves it first and puts it back afterwards. Resize and CreateTemporalRenderTextureCopy
 * return a temporary that the caller must hand back with ReleaseTemporary, while the functions
 * returning a Texture2D release the temporaries they make.
 */
#include "core/scoring/TextureUtils.h"

#include <cmath>

#include "core/customers/TextureHelper.h"
#include "engine/io/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Zib::ImageProcessing {

// The result is square whatever the shape of the source: 512 x 256 at targetSize 128 is shrunk by
// 4 across and by 2 down.
std::shared_ptr<engine::RenderTexture> TextureUtils::Resize(const std::shared_ptr<engine::Texture>& texture,
                                                            int targetSize) {
    auto rt = Game::TextureHelper::GetRenderTexture(targetSize, targetSize, 0, engine::RenderTextureFormat::ARGB32, 1);
    const auto previous = engine::RenderTexture::Active();
    engine::Graphics::Blit(texture, rt);
    engine::RenderTexture::SetActive(previous);
    return rt;
}

namespace {

// Reads the whole of source into dest while source is the active target; the previous target comes back.
void ReadInto(const std::shared_ptr<engine::RenderTexture>& source, engine::Texture2D& dest) {
    // Callers create dest at the size of source, since the whole source is read to its origin, and
    // call Apply on it afterwards.
    const auto previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(source);
    dest.ReadPixels(engine::Rect(0, 0, static_cast<float>(source->Width()), static_cast<float>(source->Height())), 0, 0,
                    false);
    engine::RenderTexture::SetActive(previous);
}

}  // namespace

std::shared_ptr<engine::Texture2D> TextureUtils::RenderTexture2Texture2D(
        const std::shared_ptr<engine::RenderTexture>& rTex, engine::RenderTextureReadWrite overrideReadWrite,
        bool useGammaCorrection) {
    auto out = std::make_shared<engine::Texture2D>(rTex->Width(), rTex->Height(), engine::TextureFormat::RGB24, false,
                                                   false, rTex->Name() + "_Copy_RT2Tex2D");
    // A direct read saves a blit, but the read-write mode is chosen when a render texture is
    // obtained and gamma correction needs a shader pass, so either one calls for a copy. The
    // output is RGB24 both ways, so alpha is dropped.
    const bool viaCopy = overrideReadWrite != engine::RenderTextureReadWrite::Default || useGammaCorrection;
    if (!viaCopy) {
        ReadInto(rTex, *out);
    } else {
        auto copy = CreateTemporalRenderTextureCopy(rTex, overrideReadWrite, useGammaCorrection);
        ReadInto(copy, *out);
        engine::RenderTexture::ReleaseTemporary(copy);
    }
    out->Apply(false);
    return out;
}

std::shared_ptr<engine::RenderTexture> TextureUtils::CreateTemporalRenderTextureCopy(
        const std::shared_ptr<engine::RenderTexture>& source, engine::RenderTextureReadWrite readWrite,
        bool useGammaCorrection) {
    auto copy = engine::RenderTexture::GetTemporary(source->Width(), source->Height(), 0, source->Format(), readWrite);
    const auto previous = engine::RenderTexture::Active();
    if (useGammaCorrection)
        engine::Graphics::Blit(source, copy, *GetGammaCorrectionBlitMaterial());
    else
        engine::Graphics::Blit(source, copy);
    engine::RenderTexture::SetActive(previous);
    return copy;
}

const std::shared_ptr<engine::Material>& TextureUtils::GetGammaCorrectionBlitMaterial() {
    // The lambda runs once, on the first call, and its material is kept for the rest of the run; a
    // shader that was not found then is not looked up again.
    static const std::shared_ptr<engine::Material> material = [] {
        const engine::Shader* shader = engine::Shader::Find(GammaCorrectionShader);
        if (!shader) engine::Log::Error("Hidden/GammaCorrectionBlit shader not found.");
        return std::make_shared<engine::Material>(shader, "GammaCorrectionBlit");
    }();
    return material;
}

std::shared_ptr<engine::Texture2D> TextureUtils::ScaleTexture(const std::shared_ptr<engine::Texture2D>& texture,
                                                              int size) {
    auto rt = engine::RenderTexture::GetTemporary(size, size);
    const auto previous = engine::RenderTexture::Active();
    engine::Graphics::Blit(texture, rt);
    engine::RenderTexture::SetActive(previous);
    // Format, linear flag and name come from the source, so only the size, and with it possibly
    // the proportions, differs.
    auto out = std::make_shared<engine::Texture2D>(size, size, texture->Format(), false, texture->IsLinear(),
                                                   texture->Name());
    ReadInto(rt, *out);
    engine::RenderTexture::ReleaseTemporary(rt);
    out->Apply(false);
    return out;
}

void TextureUtils::DisposeTex(const std::shared_ptr<engine::Texture>& texture) {
    // This destroys the texture itself rather than dropping one reference, so other holders of the
    // pointer are affected too.
    if (texture) texture->Destroy();
}

// Uniform here means square, not of a single colour.
bool TextureUtils::IsUniformTexture(const engine::Texture& texture) { return texture.Width() == texture.Height(); }

bool TextureUtils::IsPowerOfTwoTexture(const engine::Texture& texture) {
    return IsPowerOfTwo(texture.Width()) && IsPowerOfTwo(texture.Height());
}

// A power of two has one bit set, and n - 1 clears it: 64 & 63 is 0, while 96 & 95 is 64. The n >
// 0 test is needed because 0 would pass the bit test.
bool TextureUtils::IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace Zib::ImageProcessing
