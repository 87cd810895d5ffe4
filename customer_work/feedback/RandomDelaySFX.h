#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"

namespace Game {

/// Plays random clips forever with random pauses between them (a clip never follows itself when there is a
/// choice). Without clips it removes its own object when first enabled.
class RandomDelaySFX : public engine::MonoBehaviour {
public:
    float minWaitTime = 1.0f;
    float maxWaitTime = 5.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> overlayingSFXClips;

    void OnEnabled() override;

    ENGINE_FIELDS(RandomDelaySFX, minWaitTime, maxWaitTime, overlayingSFXClips)

private:
    engine::Routine Loop();

    engine::Ref<engine::AudioSource> _audioSource;
    int _lastAudioClipIndex = -1;
    bool _enabledOnce = false;
};

}  // namespace Game
