#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

namespace Game::Utils {

/// Press feedback: turns the object by an Euler offset while pressed and back when released.
class PressRotateAnimation : public engine::MonoBehaviour {
public:
    PressRotateAnimation() = default;

    engine::Vector3 pressRotationOffset{10.0f, 0.0f, 0.0f};  ///< degrees, local Euler angles
    float pressTime = 0.1f;                                  ///< seconds

    /// Resting local Euler angles plus the offset.
    engine::Vector3 PressedLocalRot() const { return _nonPressedLocalRot + pressRotationOffset; }
    /// Turns to the pressed or the resting angles over pressTime.
    void ShowPressed(bool isPressed);
    /// Stops the turn where it is.
    void CancelRotateAction();

    ENGINE_FIELDS(PressRotateAnimation, pressRotationOffset, pressTime)

protected:
    void OnStarted() override;

private:
    engine::Vector3 _nonPressedLocalRot;
    engine::Tween _pressAction;
};

}  // namespace Game::Utils
