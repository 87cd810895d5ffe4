/*
 * Switches the global time scale and physics step between normal and slowed. OnFrame polls the
 * input and calls SlowTime or ResumeTime; the first acts only while time is not slowed, the second
 * only while it is. Resuming is a coroutine, and routineRunning keeps later frames from starting
 * another during its wait. OnStarted has to record the normal step first, since slowing scales it
 * and resuming restores it.
 */
#include "vr_samples/utilities/TimeController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/routine/Wait.h"
#include "engine/xr/XRSettings.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq::Samples {

void TimeController::OnStarted() {
    audioSource = GetComponent<engine::AudioSource>();
    // A headset that reports no refresh rate leaves the step alone.
    if (SetFixedDelta && engine::XRSettings::RefreshRate() > 0.0f)
        engine::Time::SetFixedDeltaTime(engine::Time::TimeScale() / engine::XRSettings::RefreshRate());
    // Read after the optional change above, so a pinned step becomes the base: at scale 1 and 90
    // Hz it is 1/90 s, and slowing by 0.5 gives 1/180 s.
    originalFixedDelta = engine::Time::FixedDeltaTime();
}

void TimeController::OnFrame() {
    if (!CheckInput) return;
    if (SlowTimeInputDown() || ForceTimeScale)
        SlowTime();
    else
        ResumeTime();
}

bool TimeController::SlowTimeInputDown() {
    if (YKeySlowsTime)
        if (InputBridge* input = InputBridge::Instance(); input && input->YButton) return true;
    return SlowTimeAction && SlowTimeAction->ReadValue<float>() > 0.0f;
}

void TimeController::VibrateForSpeedupClip() {
    if (!SpeedupTimeClip) return;
    if (InputBridge* input = InputBridge::Instance())
        input->VibrateController(0.1f, 0.2f, SpeedupTimeClip->Length(), ControllerHand::Left);
}

void TimeController::SlowTime() {
    if (_slowingTime) return;
    if (resumeRoutine) StopCoroutine(resumeRoutine);
    if (engine::AudioSource* audio = audioSource.Get()) {
        audio->SetClip(SlowTimeClip);
        audio->Play();
    }
    VibrateForSpeedupClip();
    engine::Time::SetTimeScale(SlowTimeScale);
    engine::Time::SetFixedDeltaTime(originalFixedDelta * engine::Time::TimeScale());
    _slowingTime = true;
}

void TimeController::ResumeTime() {
    const engine::AudioSource* audio = audioSource.Get();
    // A missing audio source counts as not playing, so the resume then starts without delay.
    if (_slowingTime && !(audio && audio->IsPlaying()) && !routineRunning)
        resumeRoutine = StartCoroutine(ResumeTimeRoutine());
}

engine::Routine TimeController::ResumeTimeRoutine() {
    routineRunning = true;
    if (engine::AudioSource* audio = audioSource.Get()) {
        audio->SetClip(SpeedupTimeClip);
        audio->Play();
    }
    VibrateForSpeedupClip();
    // _slowingTime stays true during this wait, so SlowTime returns early and a new press takes
    // effect only afterwards.
    co_await engine::Wait::Seconds(0.35f);
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(originalFixedDelta);
    _slowingTime = false;
    routineRunning = false;
}

}  // namespace Voq::Samples
