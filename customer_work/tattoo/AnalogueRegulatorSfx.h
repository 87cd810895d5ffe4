/*
 * Declares the component that ties a knob's rotation events to an audio source.
 */
#pragma once

#include "customer_work/tattoo/AnalogueRegulator.h"
#include "engine/audio/AudioSource.h"

namespace Game {

/// The knob's turning sound: runs only while the knob moves.
class AnalogueRegulatorSfx : public engine::MonoBehaviour {
public:
    engine::Ref<AnalogueRegulator> analogueRegulator;
    engine::Ref<engine::AudioSource> audioSource;
    // Compared with the reported value, which already includes the knob's sensitivity: at a
    // sensitivity of 0.5, the angle must exceed 0.01 per frame.
    float angleDiffPauseThreshold = 0.005f;

    ENGINE_FIELDS(AnalogueRegulatorSfx, analogueRegulator, audioSource, angleDiffPauseThreshold)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Ref<AnalogueRegulator> _listened;
    engine::SubscriptionId _start = 0, _rotation = 0, _stop = 0;
};

}  // namespace Game
