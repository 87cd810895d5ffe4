#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"
#include "mobile/ui/BgTextureData.h"

namespace Game::Mobile {

/// The backgrounds of the share photo: the one used unless the player picks another, and those offered for choice.
class SharePhotoBackgrounds : public engine::DataAsset {
public:
    BgTextureData defaultTexture;
    std::vector<BgTextureData> textures;

    ENGINE_FIELDS(SharePhotoBackgrounds, defaultTexture, textures)
};

}  // namespace Game::Mobile
