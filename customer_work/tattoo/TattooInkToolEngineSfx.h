#pragma once

#include "customer_work/feedback/CustomHaptics.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace Game {

class TattooInkTool;

/// The tattoo machine's motor: a start sound, then the loop (quieter while the needle is off the skin), the stop
/// sound on switch-off, and a haptic pulse for each paint hit. Preview switch-ons start no motor.
class TattooInkToolEngineSfx : public engine::MonoBehaviour {
public:
    engine::Ref<TattooInkTool> tattooInkTool;
    engine::Ref<engine::AudioSource> startEngineSfx, engineLoopSfx, stopEngineSfx;
    float startEngineSfxDuration = 1.0f;
    engine::Ref<CustomHaptics> haptics;
    float idleVolume = 0.5f;
    float paintingVolume = 1.0f;

    void OnBecomeActive();
    void OnBecomeInactive();
    void OnPaint(const engine::RaycastHit& hit);
    void OnPaintFailed();

    ENGINE_FIELDS(TattooInkToolEngineSfx, tattooInkTool, startEngineSfx, engineLoopSfx, stopEngineSfx,
                  startEngineSfxDuration, haptics, idleVolume, paintingVolume)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Routine StartEngine();
    void SetLoopVolume(float volume);

    engine::Coroutine _onBecomeActiveAction;
    engine::Ref<TattooInkTool> _listened;
    engine::SubscriptionId _active = 0, _inactive = 0, _paint = 0, _failed = 0;
};

}  // namespace Game
