#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "vr_framework/input/InputEnums.h"

namespace Game {

/// One controller pulse with authored strength, for simple hover feedback.
class HapticFeedback : public engine::MonoBehaviour {
public:
    float vibrateFrequency = 0.3f;
    float vibrateAmplitude = 0.1f;
    float vibrateDuration = 0.1f;

    /// One pulse to that hand when an input bridge exists.
    void Play(Voq::ControllerHand hand);

    ENGINE_FIELDS(HapticFeedback, vibrateFrequency, vibrateAmplitude, vibrateDuration)
};

}  // namespace Game
