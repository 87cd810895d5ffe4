/*
 * Drives a car from two stored inputs, steering and motor, which setters or the held wheel's
 * triggers write. Frames read the triggers, start the engine, update pitch and label and check the
 * height; physics steps measure the speed and pass steering and torque to the wheels. The two
 * sides meet in MotorInput, EngineOn and CurrentSpeed. The first noticeable throttle starts a
 * coroutine that turns EngineOn true after the crank, and until then the wheels get no torque.
 */
#include "vr_samples/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq::Samples {

void VehicleController::OnStarted() {
    rb = GetComponent<engine::Rigidbody>();
    initialPosition = GetTransform()->Position();
}

void VehicleController::OnFrame() {
    const Grabbable* steering = SteeringGrabbable.Get();
    isHoldingSteering = steering && steering->BeingHeld;
    // Triggers are read before the throttle test, so a pull can start the crank in the same frame.
    if (CheckTriggerInput) GetTorqueInputFromTriggers();
    if (std::fabs(MotorInput) > 0.01f && !EngineOn) CrankEngine();
    // Remembered before the cranking frames return: a wheel let go during the crank must still cut the throttle,
    // or the car would drive off on its own once the engine runs.
    wasHoldingSteering = isHoldingSteering;
    if (crankingEngine) return;
    UpdateEngineAudio();
    if (engine::Text* label = SpeedLabel.Get()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(CurrentSpeed));
        label->SetText(text);
    }
    CheckOutOfBounds();
}

// Right minus left gives -1..1, and both fully pressed cancel to 0. Without an InputBridge the
// last input stays.
void VehicleController::GetTorqueInputFromTriggers() {
    if (isHoldingSteering) {
        if (const InputBridge* input = InputBridge::ExistingInstance())
            SetMotorTorqueInput(input->RightTrigger - input->LeftTrigger);
    } else if (wasHoldingSteering) {
        SetMotorTorqueInput(0.0f);  // once, on letting go: a throttle set otherwise afterwards stays
    }
}

void VehicleController::CrankEngine() {
    if (crankingEngine || EngineOn) return;
    StartCoroutine(Crank());
}

// The engine comes on after CrankTime even if the throttle has been released meanwhile or there
// are no sounds to play.
engine::Routine VehicleController::Crank() {
    crankingEngine = true;
    engine::AudioSource* audio = EngineAudio.Get();
    if (audio && CrankSound) {
        audio->SetClip(CrankSound);
        audio->SetLoop(false);
        audio->Play();
    }
    co_await engine::Wait::Seconds(CrankTime);
    // Fetched again because the audio source may have gone during the wait.
    audio = EngineAudio.Get();
    if (audio && IdleSound) {
        audio->SetClip(IdleSound);
        audio->SetLoop(true);
        audio->Play();
    }
    co_await engine::Wait::EndOfFrame();
    // No wait separates these two lines, so no frame finds the engine neither cranking nor on and
    // starts a second crank.
    crankingEngine = false;
    EngineOn = true;
}

void VehicleController::CheckOutOfBounds() {
    engine::Transform* t = GetTransform();
    // Only the position is reset; velocity and rotation carry on.
    if (t->Position().y < kOutOfBoundsHeight) t->SetPosition(initialPosition);
}

void VehicleController::OnPhysicsStep() {
    const engine::Rigidbody* body = rb.Get();
    // Metres per second to km/h: 10 m/s reads 36. Being a magnitude, it is positive in reverse
    // too.
    const float speed = body ? body->Velocity().Magnitude() * 3.6f : 0.0f;
    CurrentSpeed = std::nearbyint(speed * 1000.0f) / 1000.0f;  // three decimals, ties to even
    UpdateWheelTorque();
}

void VehicleController::UpdateWheelTorque() {
    // Torque is written on every step, so a throttle given during the crank takes effect once the
    // engine runs. Steering works with the engine off.
    const float motor = EngineOn ? MotorInput : 0.0f;
    for (const WheelObject& wheel : Wheels) {
        engine::WheelCollider* collider = wheel.Wheel.Get();
        if (!collider) continue;
        if (wheel.ApplySteering) collider->SetSteerAngle(SteeringAngle * MaxSteeringAngle);
        if (wheel.ApplyTorque) collider->SetMotorTorque(motor * MotorTorque);
        UpdateWheelVisuals(wheel);
    }
}

void VehicleController::UpdateWheelVisuals(const WheelObject& wheel) {
    const engine::WheelCollider* collider = wheel.Wheel.Get();
    engine::Transform* visual = wheel.WheelVisual.Get();
    if (!collider || !visual) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    collider->GetWorldPose(position, rotation);
    visual->SetPositionAndRotation(position, rotation);
}

void VehicleController::UpdateEngineAudio() {
    engine::AudioSource* audio = EngineAudio.Get();
    if (!EngineOn || !audio) return;
    // At rest the pitch is 0.5; with MaxSpeed 30 it is 1 at 15 km/h and reaches the cap of 3 at 75
    // km/h. MaxSpeed must not be 0.
    audio->SetPitch(std::clamp(CurrentSpeed / MaxSpeed + 0.5f, -0.1f, 3.0f));
}

void VehicleController::OnCollisionEnter(const engine::Collision& collision) {
    // Light touches make no sound, and the first contact must exist before its point is read.
    if (collision.relativeVelocity.Magnitude() <= 0.1f || collision.contacts.empty()) return;
    if (VRUtils* utils = VRUtils::Instance(); utils && CollisionSound)
        utils->PlaySpatialClipAt(CollisionSound, collision.contacts[0].point, 1.0f, 1.0f);
}

// The setters store values unclamped. Steering is a fraction later multiplied by MaxSteeringAngle,
// so a steering wheel should feed it the scaled value, not degrees. The Vector2 forms take x for
// steering and y for the motor.
void VehicleController::SetSteeringAngle(float angle) { SteeringAngle = angle; }
void VehicleController::SetSteeringAngleInverted(float angle) { SteeringAngle = -angle; }
void VehicleController::SetSteeringAngle(engine::Vector2 input) { SteeringAngle = input.x; }
void VehicleController::SetSteeringAngleInverted(engine::Vector2 input) { SteeringAngle = -input.x; }
void VehicleController::SetMotorTorqueInput(float input) { MotorInput = input; }
void VehicleController::SetMotorTorqueInputInverted(float input) { MotorInput = -input; }
void VehicleController::SetMotorTorqueInput(engine::Vector2 input) { MotorInput = input.y; }
void VehicleController::SetMotorTorqueInputInverted(engine::Vector2 input) { MotorInput = -input.y; }

}  // namespace Voq::Samples
