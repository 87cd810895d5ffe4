#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/scoring/TattooStencilPreset.h"
#include "engine/content/JsonMapper.h"

namespace Game {

/// One tab of the stencil selector: its bookmark icon and its designs in slot order.
class TattooStencilsGroupPreset : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "TattooStencilsGroupPreset"; }

    std::shared_ptr<engine::Texture2D> icon;
    std::vector<std::shared_ptr<TattooStencilPreset>> stencils;

    ENGINE_FIELDS(TattooStencilsGroupPreset, icon, stencils)
};

}  // namespace Game
