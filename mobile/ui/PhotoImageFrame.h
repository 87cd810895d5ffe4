#pragma once

#include <memory>
#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"
#include "mobile/ui/BgTextureData.h"

namespace engine {
class Texture;
class Texture2D;
}  // namespace engine

namespace Game::Mobile {

/// Composes the share photo: the customer's photo drawn over a background picture through the frame's blit material.
class PhotoImageFrame final : public engine::MonoBehaviour {
public:
    static constexpr std::string_view BgTexProperty = "_BgTex";
    static constexpr std::string_view MainTexUVOffsetProperty = "_MainTexUVOffset";

    std::shared_ptr<engine::Material> frameBlitMaterial;

    /// A private copy of frameBlitMaterial, made on first use and destroyed with the component (null without one).
    engine::Material* BlitMaterialCopy();
    /// A new readable ARGB32 texture of the source's size without mipmaps: the source drawn over bg's picture,
    /// shifted by bg's offset. The caller owns it. Null without a source or a blit material.
    std::shared_ptr<engine::Texture2D> CombineTextureWithFrame(const std::shared_ptr<engine::Texture>& sourceTexture,
                                                               const BgTextureData& bg);

    void OnDestroyed() override;

    ENGINE_FIELDS(PhotoImageFrame, frameBlitMaterial)

private:
    std::shared_ptr<engine::Material> _blitMaterialCopy;
};

}  // namespace Game::Mobile
