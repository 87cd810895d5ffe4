#pragma once

#include "customer_work/feedback/CustomHaptics.h"
#include "customer_work/tools/ToolEventHooks.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"

namespace Game {

/// The headset trimmer's own reactions to its trigger: the tip runs ("Working"), the hand buzzes and the motor
/// sounds from trigger down to trigger up; a release stops the tip and the sound (the buzz ends with the
/// haptics' own release hook). Its painting is done by its brushes and hits.
class Trimmer : public ToolEventHooks {
public:
    static constexpr const char* WorkingParam = "Working";

    void OnTriggerDown();
    void OnTriggerUp();
    void OnRelease();
    void StopShaving();
    void AnimateTip(bool working);
    void SetHaptics(bool play);
    static void SetAudio(engine::AudioSource* audio, bool play);

protected:
    void OnStarted() override;

private:
    engine::Ref<CustomHaptics> _haptics;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace Game
