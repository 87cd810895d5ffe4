/*
 * Turns a stick toward the hand that holds it and reports its tilt to listeners. Each frame first
 * settles the rotation (follow the hand, or ease back to the centre if the body is kinematic),
 * then pins the position and removes roll, then limits both angles, and last derives the
 * percentages and the vector from them. The order matters, since each stage reads the rotation the
 * one before it left.
 */
#include "vr_samples/vehicles/JoystickControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq::Samples {

// The result is not clamped: 60 degrees in -45..45 gives 116.7. An empty range gives 0 instead of
// dividing by zero.
float JoystickOutputs::Percentage(float angle, float min, float max) {
    return max != min ? (angle - min) / (max - min) * 100.0f : 0.0f;
}

// 25 percent becomes -0.5. Values outside the dead zone pass unscaled, and a dead zone of 0 turns
// the test off.
float JoystickOutputs::Axis(float percentage, float deadZone) {
    const float v = engine::Mathf::Clamp01(percentage / 100.0f) * 2.0f - 1.0f;
    return deadZone > 0.0f && std::fabs(v) < deadZone ? 0.0f : v;
}

void JoystickControl::OnStarted() {
    grab = GetComponent<Grabbable>();
    rb = GetComponent<engine::Rigidbody>();
}

void JoystickControl::OnFrame() {
    engine::Transform* t = GetTransform();
    Grabbable* g = grab.Get();
    const bool held = g && g->BeingHeld;
    engine::Rigidbody* body = rb.Get();
    // The return to the centre below needs a kinematic body, so with KinematicWhileInactive off a
    // released stick is not eased back here.
    if (body) body->SetIsKinematic(KinematicWhileInactive && !held);
    Grabber* hand = held ? g->GetPrimaryGrabber() : nullptr;
    if (hand) {
        if (body) {
            body->SetVelocity(engine::Vector3::Zero());
            body->SetAngularVelocity(engine::Vector3::Zero());
        }
        const engine::Vector3 forward = hand->GetTransform()->Position() - t->Position();
        // With the hand within a micrometre of the pivot there is no direction to look in, so the
        // rotation is kept.
        if (forward.SqrMagnitude() > 1e-12f) {
            const engine::Quaternion look = engine::Quaternion::LookRotation(forward, t->Up());
            t->SetRotation(UseSmoothLook ? engine::Quaternion::Slerp(t->Rotation(), look,
                                                                    engine::Time::FixedDeltaTime() * SmoothLookSpeed)
                                         : look);
        }
    } else if (body && body->IsKinematic()) {
        t->SetLocalRotation(engine::Quaternion::Slerp(t->LocalRotation(), engine::Quaternion::Identity(),
                                                      engine::Time::DeltaTime() * SmoothLookSpeed));
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
    t->SetLocalPosition(engine::Vector3::Zero());
    engine::Vector3 euler = t->LocalEulerAngles();
    euler.z = 0.0f;
    t->SetLocalEulerAngles(euler);

    currentRotation = t->LocalEulerAngles();
    // Floored before wrapping, so the angles are whole degrees: 350.7 becomes 350, then -10.
    angleX = JoystickOutputs::Wrap(std::floor(currentRotation.x));
    angleY = JoystickOutputs::Wrap(std::floor(currentRotation.y));
    // Beyond the cone the stick is held at its edge, one axis at a time.
    if (angleX < MinDegrees || angleX > MaxDegrees) {
        engine::Vector3 e = t->LocalEulerAngles();
        e.x = angleX < MinDegrees ? MinDegrees : MaxDegrees;
        t->SetLocalEulerAngles(e);
    }
    if (angleY < MinDegrees || angleY > MaxDegrees) {
        // Read afresh so that an x limit written just above is kept.
        engine::Vector3 e = t->LocalEulerAngles();
        e.y = angleY < MinDegrees ? MinDegrees : MaxDegrees;
        t->SetLocalEulerAngles(e);
    }
    // The angles are those from before the limit, so the percentages can leave 0..100 while Axis
    // keeps the vector within -1..1.
    LeverPercentageX = JoystickOutputs::Percentage(angleY, MinDegrees, MaxDegrees);
    LeverPercentageY = JoystickOutputs::Percentage(angleX, MinDegrees, MaxDegrees);
    LeverVector = engine::Vector2(JoystickOutputs::Axis(LeverPercentageX, DeadZone),
                                  JoystickOutputs::Axis(LeverPercentageY, DeadZone));
    OnJoystickChange(LeverPercentageX, LeverPercentageY);
    OnJoystickChange(LeverVector);
}

void JoystickControl::OnPhysicsStep() {
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

// The event is raised here, so an override that does not call this version keeps it from the
// listeners.
void JoystickControl::OnJoystickChange(float leverX, float leverY) { onJoystickChange.Invoke(leverX, leverY); }

void JoystickControl::OnJoystickChange(engine::Vector2 joystickVector) { onJoystickVectorChange.Invoke(joystickVector); }

}  // namespace Voq::Samples
