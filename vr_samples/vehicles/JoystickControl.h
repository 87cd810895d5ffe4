#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace Voq {
class Grabbable;
}

namespace Voq::Samples {

/// Lever outputs shared by the joysticks: the percentages of two angles within their ranges and the vector they
/// make, each component -1..1 with a dead zone.
struct JoystickOutputs {
    /// An Euler angle above 180 as its negative counterpart.
    static float Wrap(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
    /// (angle - min) / (max - min) x 100.
    static float Percentage(float angle, float min, float max);
    /// clamp01(percentage / 100) x 2 - 1, zero when its magnitude is below deadZone.
    static float Axis(float percentage, float deadZone);
};

/// A stick on a ball joint that looks at the holding hand within a cone of MinDegrees..MaxDegrees on both axes and
/// reports its position as percentages (x from its y angle, y from its x angle) and as a vector.
class JoystickControl : public engine::MonoBehaviour {
public:
    float DeadZone = 0.001f;
    float MinDegrees = -45.0f;
    float MaxDegrees = 45.0f;
    float LeverPercentageX = 0.0f;
    float LeverPercentageY = 0.0f;
    engine::Vector2 LeverVector;
    bool UseSmoothLook = true;
    float SmoothLookSpeed = 15.0f;
    bool KinematicWhileInactive = false;
    engine::SerializedEvent<float, float> onJoystickChange;
    engine::SerializedEvent<engine::Vector2> onJoystickVectorChange;

    virtual void OnJoystickChange(float leverX, float leverY);
    virtual void OnJoystickChange(engine::Vector2 joystickVector);

    void OnStarted() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    ENGINE_FIELDS(JoystickControl, DeadZone, MinDegrees, MaxDegrees, UseSmoothLook, SmoothLookSpeed,
                  KinematicWhileInactive, onJoystickChange, onJoystickVectorChange)

protected:
    engine::Ref<Grabbable> grab;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 currentRotation;
    float angleX = 0.0f;
    float angleY = 0.0f;
};

}  // namespace Voq::Samples
