#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextureResources.h"

namespace Game::Mobile {

/// One background of the share photo: its picture and how far the customer's photo is shifted over it (texture
/// units).
struct BgTextureData {
    std::shared_ptr<engine::Texture2D> tex;
    engine::Vector2 characterTexUvOffset{-0.1f, 0.0f};

    ENGINE_FIELDS(BgTextureData, tex, characterTexUvOffset)
};

}  // namespace Game::Mobile
