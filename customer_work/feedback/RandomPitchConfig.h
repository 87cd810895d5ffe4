#pragma once

#include "engine/content/JsonMapper.h"

namespace Game {

/// Whether a random player varies the pitch, and between which bounds.
struct RandomPitchConfig {
    bool randomizePitch = false;
    float minPitch = -3.0f;
    float maxPitch = 3.0f;

    bool RandomizePitch() const { return randomizePitch; }
    float MinPitch() const { return minPitch; }
    float MaxPitch() const { return maxPitch; }

    ENGINE_FIELDS(RandomPitchConfig, randomizePitch, minPitch, maxPitch)
};

}  // namespace Game
