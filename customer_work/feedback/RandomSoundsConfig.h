#pragma once

#include <memory>
#include <vector>

#include "customer_work/feedback/RandomPitchConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"

namespace Game {

/// A reusable set of clips with its pitch settings, shared by several random players.
class RandomSoundsConfig : public engine::DataAsset {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    RandomPitchConfig pitchConfig;

    const std::vector<std::shared_ptr<engine::AudioClip>>& Sounds() const { return sounds; }
    const RandomPitchConfig& PitchConfig() const { return pitchConfig; }

    ENGINE_FIELDS(RandomSoundsConfig, sounds, pitchConfig)
};

}  // namespace Game
