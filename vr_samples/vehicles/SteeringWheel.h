#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// A grabbable wheel turned by one hand or two (each counting half): its angle, within MinAngle..MaxAngle (no limits
/// when either is 0), goes out through onAngleChange when it changed and, scaled to -1..1, through onValueChange
/// every frame. It can spring back to the centre when let go.
class SteeringWheel : public GrabbableEvents {
public:
    float MinAngle = -360.0f;  ///< degrees
    float MaxAngle = 360.0f;   ///< degrees
    engine::Ref<engine::Transform> RotatorObject;
    float RotationSpeed = 0.0f;  ///< smoothing; 0 follows at once
    bool AllowTwoHanded = true;
    bool ReturnToCenter = false;
    float ReturnToCenterSpeed = 45.0f;  ///< degrees per second
    engine::Ref<engine::Text> DebugText;
    engine::SerializedEvent<float> onAngleChange;
    engine::SerializedEvent<float> onValueChange;
    bool ShowEditorGizmos = true;

    /// The smoothed angle within the limits, degrees.
    float Angle() const;
    float RawAngle() const { return targetAngle; }
    /// Angle scaled from the limits to -1..1.
    float ScaleValue() const { return GetScaledValue(Angle(), MinAngle, MaxAngle); }
    float ScaleValueInverted() const { return -ScaleValue(); }
    float AngleInverted() const { return -Angle(); }
    /// The first holding right hand, and the first holding left hand.
    Grabber* PrimaryGrabber() const;
    Grabber* SecondaryGrabber() const;

    virtual void UpdateAngleCalculations();
    virtual void ApplyAngleToSteeringWheel(float angle);
    virtual void UpdatePreviewText();
    virtual void CallEvents();
    virtual void ReturnToCenterAngle();
    virtual void UpdatePreviousAngle(float angle);
    /// (value - min) / ((max - min) / 2) - 1.
    virtual float GetScaledValue(float value, float min, float max) const;
    void OnGrab(Grabber* grabber) override;

    void OnFrame() override;

    ENGINE_FIELDS(SteeringWheel, MinAngle, MaxAngle, RotatorObject, RotationSpeed, AllowTwoHanded, ReturnToCenter,
                  ReturnToCenterSpeed, DebugText, onAngleChange, onValueChange, ShowEditorGizmos)

protected:
    /// Signed angle from b to a in the wheel's plane, degrees.
    static float GetRelativeAngle(engine::Vector3 a, engine::Vector3 b);
    engine::Vector3 LocalHandPosition(const Grabber& grabber) const;

    engine::Vector3 rotatePosition;
    engine::Vector3 previousPrimaryPosition;
    engine::Vector3 previousSecondaryPosition;
    float targetAngle = 0.0f;
    float previousTargetAngle = 0.0f;
    float smoothedAngle = 0.0f;
};

}  // namespace Voq::Samples
