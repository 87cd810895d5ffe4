#pragma once

#include <memory>

#include "engine/audio/AudioClipResources.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Quaternion.h"

namespace engine {
class AudioSource;
class ConfigurableJoint;
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace Voq {

class Grabbable;

/// A grabbable lever on a hinge (or a configurable joint) turning about its local x axis. Every frame it reports
/// its position within the joint's range as LeverPercentage (0..100) through onLeverChange, and switches on near
/// 100 and off near 0 with SwitchTolerance of hysteresis. Held, it turns to point at the hand.
class Lever : public engine::MonoBehaviour {
public:
    float MinimumXRotation = -45.0f;
    float MaximumXRotation = 45.0f;
    float InitialXRotation = 0.0f;
    std::shared_ptr<engine::AudioClip> SwitchOnSound;
    std::shared_ptr<engine::AudioClip> SwitchOffSound;
    float SwitchTolerance = 1.25f;
    bool UseSmoothLook = true;
    float SmoothLookSpeed = 15.0f;
    bool AllowPhysicsForces = true;
    bool ReturnToCenter = true;
    float ReturnLookSpeed = 5.0f;
    bool SnapToGrabber = false;
    bool DropLeverOnActivation = false;
    float LeverPercentage = 0.0f;
    engine::SerializedEvent<> onLeverDown;
    engine::SerializedEvent<> onLeverUp;
    engine::SerializedEvent<float> onLeverChange;

    bool SwitchedOn() const { return switchedOn; }

    /// Position of a local x angle (degrees, -180..180) within the joint's range, 0..100; 0 without a joint or
    /// with an empty range.
    virtual float GetAnglePercentage(float currentAngle);
    /// Local rotation (clamp(angle, MinimumXRotation, MaximumXRotation), 0, 0).
    virtual void SetLeverAngle(float angle);
    virtual void OnLeverChange(float percentage);
    virtual void OnLeverDown();
    virtual void OnLeverUp();

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    ENGINE_FIELDS(Lever, MinimumXRotation, MaximumXRotation, InitialXRotation, SwitchOnSound, SwitchOffSound,
                  SwitchTolerance, UseSmoothLook, SmoothLookSpeed, AllowPhysicsForces, ReturnToCenter, ReturnLookSpeed,
                  SnapToGrabber, DropLeverOnActivation, onLeverDown, onLeverUp, onLeverChange)

protected:
    engine::Ref<Grabbable> grab;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::HingeJoint> hingedJoint;
    engine::Ref<engine::ConfigurableJoint> configJoint;
    bool switchedOn = false;
    engine::Quaternion initialOffset = engine::Quaternion::Identity();

private:
    bool Held() const;
    void PlaySwitch(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Voq
