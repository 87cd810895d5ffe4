#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

namespace Game::Utils {

/// Endless float up by floatDistance and back from the starting local position.
class FloatingAnimation : public engine::MonoBehaviour {
public:
    FloatingAnimation() = default;

    float floatDistance = 0.5f;  ///< metres up
    float duration = 1.5f;       ///< seconds per leg
    engine::Ease ease = engine::Ease::InOutSine;

    /// Restarts the float from the position captured at start.
    void DoAnimate();

    ENGINE_FIELDS(FloatingAnimation, floatDistance, duration, ease)

protected:
    void OnStarted() override;

private:
    engine::Vector3 _startLocalPos;
    engine::Tween _tween;
};

}  // namespace Game::Utils
