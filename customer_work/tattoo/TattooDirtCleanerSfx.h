#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// The dirt cleaner's motor: a start sound, then the loop; the stop sound when it stops.
class TattooDirtCleanerSfx : public engine::MonoBehaviour {
public:
    engine::Ref<engine::AudioSource> startSfx, loopSfx, stopSfx;
    float startSfxDuration = 0.3f;

    void OnBecomeActive();
    void OnBecomeInactive();
    void Play() { OnBecomeActive(); }
    void Stop() { OnBecomeInactive(); }

    ENGINE_FIELDS(TattooDirtCleanerSfx, startSfx, loopSfx, stopSfx, startSfxDuration)

private:
    engine::Routine StartLoop();

    engine::Coroutine _onBecomeActiveAction;
};

}  // namespace Game
