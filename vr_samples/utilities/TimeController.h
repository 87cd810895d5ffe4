#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class InputAction;
}  // namespace engine

namespace Voq::Samples {

/// Slow motion for the sample scenes. Holding Y (or the slow-time action) slows the time scale; once released and
/// once the slow-down sound has finished, a speed-up sound plays and time runs normally again 0.35 s of game time
/// later. The physics step shrinks with the time scale so physics stays smooth, and can be pinned at start to one
/// step per displayed frame of the headset.
class TimeController : public engine::MonoBehaviour {
public:
    float SlowTimeScale = 0.5f;
    bool YKeySlowsTime = true;
    std::shared_ptr<engine::InputAction> SlowTimeAction;  ///< also slows time while its value is above 0
    std::shared_ptr<engine::AudioClip> SlowTimeClip;
    std::shared_ptr<engine::AudioClip> SpeedupTimeClip;
    bool SetFixedDelta = false;   ///< pin the physics step to the headset's refresh rate at start
    bool CheckInput = true;       ///< read the input every frame
    bool ForceTimeScale = false;  ///< keep time slowed regardless of input

    /// Slowed, including the resume's last 0.35 s.
    bool TimeSlowing() const { return _slowingTime; }

    void OnStarted() override;
    void OnFrame() override;

    virtual bool SlowTimeInputDown();
    void SlowTime();
    void ResumeTime();

    ENGINE_FIELDS(TimeController, SlowTimeScale, YKeySlowsTime, SlowTimeClip, SpeedupTimeClip, SetFixedDelta,
                  CheckInput, ForceTimeScale)

private:
    engine::Routine ResumeTimeRoutine();
    void VibrateForSpeedupClip();

    bool _slowingTime = false;
    bool routineRunning = false;
    float originalFixedDelta = 0.02f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Coroutine resumeRoutine;
};

}  // namespace Voq::Samples
