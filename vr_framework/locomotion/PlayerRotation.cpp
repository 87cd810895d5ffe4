/*
 * Reads one turning value per frame and turns the transform about its vertical axis, either one
 * step per stick push or steadily over time. OnFrame gets the value from GetAxisInput, passes it
 * to the snap or smooth method and only then stores it as previousXInput, because both methods
 * compare it with the previous frame's value to detect a push or a release.
 */
#include "vr_framework/locomotion/PlayerRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

namespace {

/// A replaces the running result when the result is still 0, or when a is non-zero and greater (signed).
float Prefer(float result, float a) { return (result == 0.0f || (a != 0.0f && a > result)) ? a : result; }

}  // namespace

void PlayerRotation::OnFrame() {
    if (!AllowInput) return;
    const float x = GetAxisInput();
    xAxis = x;
    if (RotationType == RotationMechanic::Smooth) {
        DoSmoothRotation(x);
    } else {
        DoSnapRotation(x);
    }
    previousXInput = xAxis;
}

float PlayerRotation::GetAxisInput() {
    float result = 0.0f;
    if (InputBridge* bridge = InputBridge::ExistingInstance()) {
        // Inputs of -0.8 and 0.3 give 0.3 in either order, and a later 0 does not replace a
        // non-zero result.
        for (InputAxis axis : inputAxis) result = Prefer(result, bridge->GetInputAxisValue(axis).x);
    }
    if (RotateAction) result = Prefer(result, RotateAction->ReadValue<engine::Vector2>().x);
    return result;
}

void PlayerRotation::DoSnapRotation(float xInput) {
    rotationAmount = 0.0f;
    // Only crossing the threshold turns: 0.05 then 0.5 does, 0.5 then 0.9 does not. Going from 0.5
    // straight to -0.2 turns left at once.
    if (xInput >= kSnapInputAmount && previousXInput < kSnapInputAmount) {
        rotationAmount = SnapRotationAmount;
    } else if (xInput <= -kSnapInputAmount && previousXInput > -kSnapInputAmount) {
        rotationAmount = -SnapRotationAmount;
    }
    if (rotationAmount == 0.0f) return;
    OnBeforeRotate().Invoke();
    TurnBy(rotationAmount);
    recentSnapTurnTime = engine::Time::Now();
    OnAfterRotate().Invoke();
}

bool PlayerRotation::RecentlySnapTurned() { return engine::Time::Now() - recentSnapTurnTime <= kRecentSnapSeconds; }

void PlayerRotation::DoSmoothRotation(float xInput) {
    // At speed 40, an input of 0.5 turns 0.4 degrees in a 0.02 s frame.
    rotationAmount = (xInput >= SmoothTurnMinInput || xInput <= -SmoothTurnMinInput)
                             ? SmoothTurnSpeed * xInput * engine::Time::DeltaTime()
                             : 0.0f;
    TurnBy(rotationAmount);
    // Input below the minimum but not 0 stops the turning without raising the event yet.
    if (xInput == 0.0f && previousXInput != 0.0f) OnAfterRotate().Invoke();
}

void PlayerRotation::TurnBy(float degrees) {
    engine::Transform* t = GetTransform();
    const engine::Vector3 e = t->EulerAngles();
    t->SetEulerAngles(engine::Vector3(e.x, e.y + degrees, e.z));
}

}  // namespace Voq
