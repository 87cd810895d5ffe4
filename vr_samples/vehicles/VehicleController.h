#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class Text;
class Transform;
class WheelCollider;
}  // namespace engine

namespace Voq {
class Grabbable;
}

namespace Voq::Samples {

/// One wheel of a vehicle: its collider, the visible wheel and whether it drives and steers.
struct WheelObject {
    engine::Ref<engine::WheelCollider> Wheel;
    engine::Ref<engine::Transform> WheelVisual;
    bool ApplyTorque = false;
    bool ApplySteering = false;

    ENGINE_FIELDS(WheelObject, Wheel, WheelVisual, ApplyTorque, ApplySteering)
};

/// The sample car: drives its wheel colliders from a steering value and a motor input (set by the steering wheel,
/// joysticks or the held wheel's triggers), cranks its engine on the first throttle, shows its speed and plays
/// engine and crash sounds. A car fallen out of the world is put back where it started.
class VehicleController : public engine::MonoBehaviour {
public:
    /// Below this height the car is out of the world, metres.
    static constexpr float kOutOfBoundsHeight = -500.0f;

    float MotorTorque = 500.0f;      ///< newton metres at full input
    float MaxSpeed = 30.0f;          ///< km/h, for the engine pitch only
    float MaxSteeringAngle = 45.0f;  ///< degrees at steering 1
    bool CheckTriggerInput = true;
    engine::Ref<Grabbable> SteeringGrabbable;
    bool EngineOn = false;
    float CrankTime = 0.1f;  ///< seconds
    engine::Ref<engine::Text> SpeedLabel;
    engine::Ref<engine::AudioSource> EngineAudio;
    std::shared_ptr<engine::AudioClip> IdleSound;
    std::shared_ptr<engine::AudioClip> CrankSound;
    std::shared_ptr<engine::AudioClip> CollisionSound;
    float SteeringAngle = 0.0f;  ///< -1..1
    float MotorInput = 0.0f;     ///< -1..1
    float CurrentSpeed = 0.0f;   ///< km/h
    std::vector<WheelObject> Wheels;

    virtual void CrankEngine();
    virtual void CheckOutOfBounds();
    virtual void GetTorqueInputFromTriggers();
    virtual void UpdateWheelTorque();
    virtual void SetSteeringAngle(float angle);
    virtual void SetSteeringAngleInverted(float angle);
    virtual void SetSteeringAngle(engine::Vector2 input);
    virtual void SetSteeringAngleInverted(engine::Vector2 input);
    virtual void SetMotorTorqueInput(float input);
    virtual void SetMotorTorqueInputInverted(float input);
    virtual void SetMotorTorqueInput(engine::Vector2 input);
    virtual void SetMotorTorqueInputInverted(engine::Vector2 input);
    virtual void UpdateWheelVisuals(const WheelObject& wheel);
    virtual void UpdateEngineAudio();

    /// True while the engine cranks.
    bool Cranking() const { return crankingEngine; }

    void OnStarted() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    ENGINE_FIELDS(VehicleController, MotorTorque, MaxSpeed, MaxSteeringAngle, CheckTriggerInput, SteeringGrabbable,
                  EngineOn, CrankTime, SpeedLabel, EngineAudio, IdleSound, CrankSound, CollisionSound, Wheels)

protected:
    engine::Vector3 initialPosition;
    engine::Ref<engine::Rigidbody> rb;
    bool wasHoldingSteering = false;
    bool isHoldingSteering = false;
    bool crankingEngine = false;

private:
    engine::Routine Crank();
};

}  // namespace Voq::Samples
