#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabEnums.h"
#include "vr_framework/grab/GrabbableEvents.h"
#include "vr_framework/input/InputEnums.h"

namespace engine {
class ConfigurableJoint;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {

class Grabbable;
class GrabbablesInTrigger;
class InputBridge;
class VelocityTracker;

/// The grabbing end of one hand: on a transform that follows a controller, beside a GrabbablesInTrigger. Every
/// frame it reads the hand's grip or trigger from the InputBridge, grabs the closest candidate, starts a remote
/// grab or releases what it holds, and keeps the candidates' closest hooks up to date. The Grabbable does the
/// attaching and dropping; the grabber holds the reference and supplies the averaged hand velocity for throws.
///
/// The phone edition keeps one on its rig only for HandSide and the closest-candidate bookkeeping: no controller
/// values reach the bridge there, so the grip stays 0 and nothing is grabbed by input.
class Grabber : public engine::MonoBehaviour {
public:
    /// After the input bridge, before the grabbables read the hand.
    static constexpr int kExecutionOrder = -100;

    Grabber();
    ~Grabber() override;

    // Settings.
    ControllerHand HandSide = ControllerHand::Left;
    HoldType DefaultHoldType = HoldType::HoldDown;
    GrabButton DefaultGrabButton = GrabButton::Grip;
    float GripAmount = 0.9f;
    float ReleaseGripAmount = 0.5f;
    float GrabCheckSeconds = 0.5f;
    engine::Ref<Grabbable> EquipGrabbableOnStart;
    engine::Ref<engine::Transform> HandsGraphics;
    GrabbableEvent onGrabEvent;
    GrabbableEvent onAfterGrabEvent;
    GrabbableEvent onReleaseEvent;
    engine::Ref<VelocityTracker> velocityTracker;

    // Public state.
    engine::Ref<Grabbable> HeldGrabbable;
    bool ForceGrab = false;     ///< grabs every frame while set; never cleared here
    bool ForceRelease = false;  ///< releases every frame while set; never cleared here
    float LastDropTime = 0.0f;
    bool FreshGrip = true;
    engine::Ref<engine::Transform> DummyTransform;
    /// The grip point's position in the last frame (climbing keeps it).
    engine::Vector3 PreviousPosition;

    bool HoldingItem() const { return static_cast<bool>(HeldGrabbable); }
    bool RemoteGrabbingItem() const { return static_cast<bool>(flyingGrabbable); }
    GrabbablesInTrigger* GrabsInTrigger() const { return grabsInTrigger.Get(); }
    Grabbable* RemoteGrabbingGrabbable() const { return flyingGrabbable.Get(); }
    engine::Vector3 handsGraphicsGrabberOffset() const { return _handsGraphicsGrabberOffset; }
    void SethandsGraphicsGrabberOffset(engine::Vector3 v) { _handsGraphicsGrabberOffset = v; }
    engine::Vector3 handsGraphicsGrabberOffsetRotation() const { return _handsGraphicsGrabberOffsetRotation; }
    void SethandsGraphicsGrabberOffsetRotation(engine::Vector3 v) { _handsGraphicsGrabberOffsetRotation = v; }
    /// The grabber's own rigid body, or null.
    engine::Rigidbody* GetRigidbody() const { return rb.Get(); }
    /// The grabber's configurable joint (added at start when missing), or null before start.
    engine::ConfigurableJoint* GetJoint() const { return joint.Get(); }

    // Virtual operations, in slot order.
    void OnStarted() override;
    virtual bool InputCheckGrab();
    virtual bool GetInputDownForGrabbable(Grabbable* grabObject);
    virtual Voq::GrabButton GetGrabButton(Grabbable* grab);
    virtual bool TryGrab();
    virtual void GrabGrabbable(Grabbable* item);
    virtual void DidDrop();
    virtual void HideHandGraphics();
    virtual void ResetHandGraphics();
    virtual void TryRelease();
    virtual engine::Vector3 GetGrabberAveragedVelocity();
    virtual engine::Vector3 GetGrabberAveragedAngularVelocity();

    /// Hold type in effect for a grabbable.
    HoldType GetHoldType(Grabbable* grab);

    void OnFrame() override;

    ENGINE_FIELDS(Grabber, HandSide, DefaultHoldType, DefaultGrabButton, GripAmount, ReleaseGripAmount,
                  GrabCheckSeconds, EquipGrabbableOnStart, HandsGraphics, onGrabEvent, onAfterGrabEvent, onReleaseEvent,
                  velocityTracker)

private:
    float getGrabInput(Voq::GrabButton button) const;
    bool getToggleInput(Voq::GrabButton button) const;
    bool releaseCheck();
    void resetFlyingGrabbable();
    void checkGrabbableEvents();
    void closestChanged(Grabbable* previous, Grabbable* now, bool remote);

    float currentGrabTime = 0.0f;
    engine::Ref<engine::Transform> handsGraphicsParent;
    engine::Vector3 handsGraphicsPosition;
    engine::Quaternion handsGraphicsRotation = engine::Quaternion::Identity();
    engine::Vector3 _handsGraphicsGrabberOffset;
    engine::Vector3 _handsGraphicsGrabberOffsetRotation;
    engine::Ref<Grabbable> previousClosest;
    engine::Ref<Grabbable> previousClosestRemote;
    engine::Ref<GrabbablesInTrigger> grabsInTrigger;
    engine::Ref<Grabbable> flyingGrabbable;
    float flyingTime = 0.0f;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<InputBridge> input;
    engine::Ref<engine::ConfigurableJoint> joint;
    bool _handsGraphicsRemembered = false;
};

}  // namespace Voq
