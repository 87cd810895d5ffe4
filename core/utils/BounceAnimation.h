#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

namespace Game::Utils {

/// Endless scale bounce between the starting scale and targetScale.
class BounceAnimation : public engine::MonoBehaviour {
public:
    BounceAnimation() = default;

    bool animateOnStart = true;
    engine::Vector3 targetScale{1.1f, 1.1f, 1.1f};
    float duration = 1.5f;  ///< seconds per leg
    engine::Ease ease = engine::Ease::InOutSine;

    /// Restarts the bounce from the scale captured at start.
    void DoAnimate();
    /// Stops and sets the local scale to one on every axis.
    void Stop();

    ENGINE_FIELDS(BounceAnimation, animateOnStart, targetScale, duration, ease)

protected:
    void OnStarted() override;

private:
    engine::Vector3 _startScale = engine::Vector3::One();
    engine::Tween _tween;
};

}  // namespace Game::Utils
