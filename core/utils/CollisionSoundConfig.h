#pragma once

#include "core/utils/CollisionSound.h"
#include "engine/content/Resources.h"

namespace Game::Utils {

/// Packaged collision-sound settings shared by many components.
class CollisionSoundConfig : public engine::DataAsset {
public:
    CollisionSound::Config config;

    ENGINE_FIELDS(CollisionSoundConfig, config)
};

}  // namespace Game::Utils
