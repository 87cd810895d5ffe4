/*
 * Turns the movement of the hands round a wheel into an angle and sends it out as events. While
 * the wheel is held, each frame adds the hands' turn since the last frame to targetAngle, and
 * smoothedAngle follows it; once released, the wheel can run back to 0 instead. The rim, the
 * scaled value and the debug text use the smoothed angle, while onAngleChange carries the target.
 * OnGrab stores a starting position for the next measurement, and the previous target is updated
 * last, after the events have been compared with it.
 */
#include "vr_samples/vehicles/SteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq::Samples {

namespace {

Grabber* FirstHolder(const Grabbable* g, ControllerHand side) {
    if (!g || !g->heldByGrabbers) return nullptr;
    for (const auto& holder : *g->heldByGrabbers)
        if (Grabber* grabber = holder.Get(); grabber && grabber->HandSide == side) return grabber;
    return nullptr;
}

}  // namespace

// std::clamp requires MinAngle to be no greater than MaxAngle.
float SteeringWheel::Angle() const { return std::clamp(smoothedAngle, MinAngle, MaxAngle); }

Grabber* SteeringWheel::PrimaryGrabber() const { return FirstHolder(grab.Get(), ControllerHand::Right); }
Grabber* SteeringWheel::SecondaryGrabber() const { return FirstHolder(grab.Get(), ControllerHand::Left); }

engine::Vector3 SteeringWheel::LocalHandPosition(const Grabber& grabber) const {
    engine::Vector3 p = GetTransform()->InverseTransformPoint(grabber.GetTransform()->Position());
    // Dropping z leaves only movement in the wheel's plane, so pushing or pulling a hand does not
    // turn it.
    p.z = 0.0f;
    return p;
}

// Without a fresh starting position, the first held frame would measure from where a hand was
// during an earlier grab and the wheel would jump.
void SteeringWheel::OnGrab(Grabber* grabber) {
    if (grabber) {
        if (grabber == SecondaryGrabber())
            previousSecondaryPosition = LocalHandPosition(*grabber);
        else if (const Grabber* primary = PrimaryGrabber())
            previousPrimaryPosition = LocalHandPosition(*primary);
        else
            previousPrimaryPosition = LocalHandPosition(*grabber);
    }
    GrabbableEvents::OnGrab(grabber);
}

void SteeringWheel::OnFrame() {
    const Grabbable* g = grab.Get();
    if (g && g->BeingHeld)
        UpdateAngleCalculations();
    else if (ReturnToCenter)
        ReturnToCenterAngle();
    ApplyAngleToSteeringWheel(Angle());
    CallEvents();
    UpdatePreviewText();
    UpdatePreviousAngle(targetAngle);
}

float SteeringWheel::GetRelativeAngle(engine::Vector3 a, engine::Vector3 b) {
    // A hand at the centre has no direction, so it adds no turn.
    if (a.Magnitude() * b.Magnitude() < 1e-15f) return 0.0f;
    const float angle = engine::Vector3::Angle(a, b);
    return a.x * b.y - a.y * b.x < 0.0f ? -angle : angle;
}

void SteeringWheel::UpdateAngleCalculations() {
    float delta = 0.0f;
    const Grabber* primary = PrimaryGrabber();
    const Grabber* secondary = SecondaryGrabber();
    if (primary) {
        const engine::Vector3 p = LocalHandPosition(*primary);
        delta += GetRelativeAngle(p, previousPrimaryPosition);
        previousPrimaryPosition = p;
    }
    if (AllowTwoHanded && secondary) {
        const engine::Vector3 p = LocalHandPosition(*secondary);
        delta += GetRelativeAngle(p, previousSecondaryPosition);
        previousSecondaryPosition = p;
    }
    if (primary && secondary) delta *= 0.5f;
    // Moving from (1, 0) to (0, 1) gives a cross product of -1 and so -90 degrees. Subtracting it
    // makes a counter-clockwise turn positive.
    targetAngle -= delta;
    smoothedAngle = RotationSpeed == 0.0f
                            ? targetAngle
                            : engine::Mathf::Lerp(smoothedAngle, targetAngle,
                                                  engine::Mathf::Clamp01(engine::Time::DeltaTime() * RotationSpeed));
    // The target is limited too, so turning past a stop stores no excess: at 360, 30 degrees
    // further and 30 back give 330.
    if (MinAngle != 0.0f && MaxAngle != 0.0f) {
        targetAngle = std::clamp(targetAngle, MinAngle, MaxAngle);
        smoothedAngle = std::clamp(smoothedAngle, MinAngle, MaxAngle);
    }
}

void SteeringWheel::ApplyAngleToSteeringWheel(float angle) {
    if (engine::Transform* rim = RotatorObject.Get()) rim->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
}

void SteeringWheel::CallEvents() {
    if (targetAngle != previousTargetAngle) onAngleChange.Invoke(targetAngle);
    onValueChange.Invoke(ScaleValue());
}

void SteeringWheel::UpdatePreviewText() {
    engine::Text* text = DebugText.Get();
    if (!text) return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d\n%.2f", static_cast<int>(-Angle()), static_cast<double>(-ScaleValue()));
    text->SetText(buffer);
}

// Steps towards 0 from either side and stops there when a step would cross it: at 0.5 with a step
// of 0.9, the result is 0, not -0.4. The target is kept equal, so a new grab continues from the
// angle shown.
void SteeringWheel::ReturnToCenterAngle() {
    const float step = engine::Time::DeltaTime() * ReturnToCenterSpeed;
    if (smoothedAngle > 0.0f) {
        smoothedAngle -= step;
        if (smoothedAngle < 0.0f) {
            smoothedAngle = targetAngle = 0.0f;
            return;
        }
    } else if (smoothedAngle < 0.0f) {
        smoothedAngle += step;
        if (smoothedAngle > 0.0f) {
            smoothedAngle = targetAngle = 0.0f;
            return;
        }
    }
    if (std::fabs(smoothedAngle) < 0.02f) smoothedAngle = 0.0f;
    targetAngle = smoothedAngle;
}

void SteeringWheel::UpdatePreviousAngle(float angle) { previousTargetAngle = angle; }

float SteeringWheel::GetScaledValue(float value, float min, float max) const {
    const float half = (max - min) * 0.5f;
    return half != 0.0f ? (value - min) / half - 1.0f : 0.0f;
}

}  // namespace Voq::Samples
