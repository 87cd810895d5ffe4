#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Resources.h"
#include "engine/render/TextureResources.h"
#include "engine/events/Event.h"

namespace Game {

/// A tattoo stencil asset; expected results name stencils by their resource name.
class TattooStencilPreset : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "TattooStencilPreset"; }

    std::shared_ptr<engine::Texture2D> packedStencilTexture;   ///< mask and opacity
    std::shared_ptr<engine::Texture2D> coloredStencilTexture;  ///< the coloured design
    std::shared_ptr<engine::Texture2D> tattooSprite;           ///< the picture shown on a tattoo brief

    /// The stencil id of analytics events: the asset's name.
    const std::string& Id() const { return Name(); }

    ENGINE_FIELDS(TattooStencilPreset, packedStencilTexture, coloredStencilTexture, tattooSprite)
};

/// What the stencil sticker tells the game: raised on the main thread each time a stencil is applied to the skin
/// (the sticker raises it as TattooStencilSticker::OnPresetApplied; the tattoo score listens).
class TattooStencilEvents {
public:
    /// The applied-stencil event.
    static engine::Event<const std::shared_ptr<TattooStencilPreset>&>& OnPresetApplied() {
        static engine::Event<const std::shared_ptr<TattooStencilPreset>&> event;
        return event;
    }
};

}  // namespace Game
