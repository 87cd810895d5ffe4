#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace Voq {
class Grabbable;
}

namespace Voq::Samples {

/// A stick built from two hinges (x, then y) that each turn toward the holding hand within their own range and
/// spring back when let go; its position goes out as percentages and as a -1..1 vector, like JoystickControl's.
/// Both hinges are needed for its events.
class JoystickVehicleControl : public engine::MonoBehaviour {
public:
    engine::Ref<Grabbable> JoystickGrabbable;
    bool UseSmoothLook = true;
    float SmoothLookSpeed = 15.0f;
    engine::Ref<engine::Transform> HingeXTransform;
    float MinXAngle = -45.0f;
    float MaxXAngle = 45.0f;
    engine::Ref<engine::Transform> HingeYTransform;
    float MinYAngle = -45.0f;
    float MaxYAngle = 45.0f;
    float ReturnToCenterSpeed = 5.0f;
    float DeadZone = 0.001f;
    engine::SerializedEvent<float, float> onJoystickChange;
    engine::SerializedEvent<engine::Vector2> onJoystickVectorChange;
    float LeverPercentageX = 0.0f;
    float LeverPercentageY = 0.0f;
    engine::Vector2 LeverVector;

    virtual void CallJoystickEvents();
    virtual void OnJoystickChange(float leverX, float leverY);
    virtual void OnJoystickChange(engine::Vector2 joystickVector);

    void OnFrame() override;

    ENGINE_FIELDS(JoystickVehicleControl, JoystickGrabbable, UseSmoothLook, SmoothLookSpeed, HingeXTransform, MinXAngle,
                  MaxXAngle, HingeYTransform, MinYAngle, MaxYAngle, ReturnToCenterSpeed, DeadZone, onJoystickChange,
                  onJoystickVectorChange)

protected:
    float angleX = 0.0f;
    float angleY = 0.0f;
    engine::Quaternion originalRot = engine::Quaternion::Identity();

private:
    void TurnHinge(engine::Transform& hinge, engine::Vector3 target, bool xAxis);
};

}  // namespace Voq::Samples
