/*
 * Holds the clips a chapter entry plays for hovering and clicking.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"

namespace Zib::Corvella {

/// The sounds of a chapter entry.
class MenuItemData : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "MenuItemData"; }

    std::shared_ptr<engine::AudioClip> hoverSound;
    std::shared_ptr<engine::AudioClip> selectSound;
    // MenuPanel plays this instead of selectSound when a Locked or ComingSoon entry is clicked;
    // the base MenuItem does not use it.
    std::shared_ptr<engine::AudioClip> unavailableSound;

    ENGINE_FIELDS(MenuItemData, hoverSound, selectSound, unavailableSound)
};

}  // namespace Zib::Corvella
