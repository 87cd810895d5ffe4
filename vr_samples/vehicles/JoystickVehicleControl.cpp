/*
 * Splits the stick's motion over two hinges, each turned about one local axis. While the grabbable
 * is held the hinges follow the primary grabber; otherwise they ease back to the identity rotation
 * if a return speed is set. The outputs are then read back from the hinges themselves, so they
 * show the smoothed and limited pose. Without a grabbable the frame ends early and no event goes
 * out.
 */
#include "vr_samples/vehicles/JoystickVehicleControl.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_samples/vehicles/JoystickControl.h"

namespace Voq::Samples {

void JoystickVehicleControl::OnFrame() {
    Grabbable* g = JoystickGrabbable.Get();
    if (!g) return;
    const float dt = engine::Time::DeltaTime();
    if (Grabber* hand = g->BeingHeld ? g->GetPrimaryGrabber() : nullptr) {
        const engine::Vector3 target = hand->GetTransform()->Position();
        // X goes first: where the y hinge is a child of the x hinge, as in the tests, its look
        // direction depends on the parent's new rotation.
        if (engine::Transform* hx = HingeXTransform.Get()) TurnHinge(*hx, target, true);
        if (engine::Transform* hy = HingeYTransform.Get()) TurnHinge(*hy, target, false);
    } else if (ReturnToCenterSpeed > 0.0f) {
        for (engine::Transform* hinge : {HingeXTransform.Get(), HingeYTransform.Get()})
            if (hinge)
                hinge->SetLocalRotation(engine::Quaternion::Slerp(hinge->LocalRotation(), engine::Quaternion::Identity(),
                                                                  dt * ReturnToCenterSpeed));
    }
    CallJoystickEvents();
}

// Points the hinge straight at the target, keeps one local angle of that pose, clamps it and
// zeroes the other two. With smoothing on, the clamped pose becomes the goal of a step that starts
// from the rotation saved on entry.
void JoystickVehicleControl::TurnHinge(engine::Transform& hinge, engine::Vector3 target, bool xAxis) {
    originalRot = hinge.Rotation();
    hinge.LookAt(target, engine::Vector3::Left());
    float& angle = xAxis ? angleX : angleY;
    const engine::Vector3 euler = hinge.LocalEulerAngles();
    angle = JoystickOutputs::Wrap(xAxis ? euler.x : euler.y);
    hinge.SetLocalEulerAngles(xAxis ? engine::Vector3(std::clamp(angle, MinXAngle, MaxXAngle), 0, 0)
                                    : engine::Vector3(0, std::clamp(angle, MinYAngle, MaxYAngle), 0));
    if (UseSmoothLook) {
        const engine::Quaternion clamped = hinge.Rotation();
        hinge.SetRotation(originalRot);
        hinge.SetRotation(engine::Quaternion::Slerp(originalRot, clamped, engine::Time::DeltaTime() * SmoothLookSpeed));
    }
}

void JoystickVehicleControl::CallJoystickEvents() {
    const engine::Transform* hx = HingeXTransform.Get();
    const engine::Transform* hy = HingeYTransform.Get();
    if (!hx || !hy) return;
    // Read again because TurnHinge leaves the unclamped, unsmoothed angle in these fields, and the
    // return to the centre does not update them. A local angle of 350 wraps to -10, which in
    // -45..45 is 38.9 percent.
    angleX = JoystickOutputs::Wrap(hx->LocalEulerAngles().x);
    angleY = JoystickOutputs::Wrap(hy->LocalEulerAngles().y);
    LeverPercentageX = JoystickOutputs::Percentage(angleY, MinYAngle, MaxYAngle);
    LeverPercentageY = JoystickOutputs::Percentage(angleX, MinXAngle, MaxXAngle);
    LeverVector = engine::Vector2(JoystickOutputs::Axis(LeverPercentageX, DeadZone),
                                  JoystickOutputs::Axis(LeverPercentageY, DeadZone));
    OnJoystickChange(LeverPercentageX, LeverPercentageY);
    OnJoystickChange(LeverVector);
}

void JoystickVehicleControl::OnJoystickChange(float leverX, float leverY) { onJoystickChange.Invoke(leverX, leverY); }

void JoystickVehicleControl::OnJoystickChange(engine::Vector2 joystickVector) {
    onJoystickVectorChange.Invoke(joystickVector);
}

}  // namespace Voq::Samples
