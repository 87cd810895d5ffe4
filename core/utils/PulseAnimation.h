#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

namespace Game::Utils {

/// Endless pulse of the local scale between its first captured value and scaleCoef times it.
class PulseAnimation : public engine::MonoBehaviour {
public:
    PulseAnimation() = default;

    float scaleCoef = 1.05f;
    float duration = 1.5f;  ///< seconds per leg
    engine::Ease ease = engine::Ease::InOutSine;
    bool autoPlayOnStart = true;

    /// Captures the base scale the first time only.
    void TryToInit();
    /// Restarts the pulse from the base scale; repeated calls never grow the object.
    void DoAnimate();

    ENGINE_FIELDS(PulseAnimation, scaleCoef, duration, ease, autoPlayOnStart)

protected:
    void OnStarted() override;

private:
    engine::Vector3 _startLocalScale = engine::Vector3::One();
    bool _initialized = false;
    engine::Tween _tween;
};

}  // namespace Game::Utils
