#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "vr_framework/grab/GrabEnums.h"
#include "vr_framework/hands/HandPose.h"
#include "vr_framework/hands/HandPoseType.h"
#include "vr_framework/input/InputEnums.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {

class GrabbableEvents;
class GrabbableSceneEvents;
class GrabPoint;
class Grabber;
class InputBridge;
class VoqPlayerController;
class SnapZone;

/// Makes a scene object something a hand can pick up. Holds the grab settings, the state of being held, and does the
/// grabbing and dropping for a Grabber. While held it raises the input hooks of its GrabbableEvents every frame,
/// follows the hand each physics step by GrabPhysics, keeps a list of what it touches and follows the player rig when
/// the rig teleports, turns or moves.
///
/// The phone edition never grabs through it: it reads its settings and grab points as data, asks
/// GetClosestGrabPoint for its prop hand, and uses the enabled flag as a lock.
class Grabbable : public engine::MonoBehaviour {
public:
    Grabbable();
    ~Grabbable() override;

    // Settings.
    Voq::GrabButton GrabButton = Voq::GrabButton::Inherit;
    HoldType Grabtype = HoldType::Inherit;
    Voq::GrabPhysics GrabPhysics = Voq::GrabPhysics::Velocity;
    GrabType GrabMechanic = GrabType::Precise;
    float GrabSpeed = 15.0f;
    bool RemoteGrabbable = false;
    RemoteGrabMovement RemoteGrabMechanic = RemoteGrabMovement::Linear;
    float RemoteGrabDistance = 2.0f;
    float ThrowForceMultiplier = 1.0f;
    float BreakDistance = 0.0f;
    bool HideHandGraphics = false;
    bool ParentToHands = false;
    bool ParentHandModel = true;
    bool SnapHandModel = true;
    bool CanBeDropped = true;
    bool CanBeSnappedToSnapZone = true;
    bool ForceDisableKinematicOnDrop = false;
    bool InstantMovement = false;
    bool MakeChildCollidersGrabbable = false;
    HandPoseType handPoseType = HandPoseType::HandPose;
    std::shared_ptr<HandPose> SelectedHandPose;
    HandPoseId CustomHandPose = HandPoseId::Default;
    OtherGrabBehavior SecondaryGrabBehavior = OtherGrabBehavior::None;
    TwoHandedPositionType TwoHandedPosition = TwoHandedPositionType::Lerp;
    float TwoHandedPostionLerpAmount = 0.5f;
    TwoHandedRotationType TwoHandedRotation = TwoHandedRotationType::Slerp;
    float TwoHandedRotationLerpAmount = 0.5f;
    TwoHandedDropMechanic TwoHandedDropBehavior = TwoHandedDropMechanic::Drop;
    TwoHandedLookDirection TwoHandedLookVector = TwoHandedLookDirection::Horizontal;
    float SecondHandLookSpeed = 40.0f;
    engine::Ref<Grabbable> SecondaryGrabbable;
    engine::Ref<Grabbable> OtherGrabbableMustBeGrabbed;
    float CollisionSpring = 3000.0f;
    float CollisionSlerp = 500.0f;
    engine::ConfigurableJointMotion CollisionLinearMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionLinearMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionLinearMotionZ = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionX = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionY = engine::ConfigurableJointMotion::Free;
    engine::ConfigurableJointMotion CollisionAngularMotionZ = engine::ConfigurableJointMotion::Free;
    bool ApplyCorrectiveForce = true;
    float MoveVelocityForce = 3000.0f;
    float MoveAngularVelocityForce = 90.0f;
    bool AddControllerVelocityOnDrop = true;
    std::vector<engine::Ref<engine::Transform>> GrabPoints;
    float FlickSpeed = 0.5f;

    // Public state.
    bool BeingHeld = false;
    float LastGrabTime = 0.0f;
    float LastDropTime = 0.0f;
    engine::Ref<GrabPoint> ActiveGrabPoint;
    engine::Ref<engine::Transform> SecondaryLookAtTransform;
    /// Holders, first-hand grabber first. Absent (null) until the first holder is added or removed, so its
    /// existence tells that the object has been held at least once.
    std::unique_ptr<std::vector<engine::Ref<Grabber>>> heldByGrabbers;
    engine::Vector3 OriginalScale = engine::Vector3::One();
    engine::Ref<engine::Transform> PrimaryGrabOffset;
    engine::Ref<engine::Transform> SecondaryGrabOffset;

    /// More than one holder under DualGrab, or held together with a SecondaryGrabbable that is held.
    bool BeingHeldWithTwoHands() const;
    /// A remote flight is under way.
    bool RemoteGrabbing() const { return _remoteGrabbing; }
    /// Target of the flight.
    Grabber* FlyingToGrabber() const { return flyingTo.Get(); }
    /// A contact within the last 0.1 s, or contacts now.
    bool RecentlyCollided() const;
    /// True after the relay's trigger-down since the relay's last grab event.
    bool WasTriggeredSinceGrab() const { return _wasTriggeredSinceGrab; }
    /// Local position of the primary grab point, zero without one.
    engine::Vector3 GrabPositionOffset() const;
    /// Local Euler angles of the primary grab point, zero without one.
    engine::Vector3 GrabRotationOffset() const;
    /// World position of the primary grab point, else of the object.
    engine::Vector3 grabPosition() const;
    engine::Transform* OriginalParent() const { return originalParent.Get(); }
    engine::Transform* originalParentTransform() const { return originalParent.Get(); }
    bool CanBeMoved() const { return _canBeMoved; }
    /// The GrabbableEvents found on the object when it initialised, in component order.
    const std::vector<engine::Ref<GrabbableEvents>>& Events() const { return events; }
    /// Appends an event component added after initialisation (nothing when it is listed already or null).
    void AddEvents(GrabbableEvents* e);
    bool DidParentHands() const { return didParentHands; }
    bool IsInitialized() const { return initialized; }
    /// The player rig's controller, found on demand.
    VoqPlayerController* player() { return GetVoqPlayerController(); }

    /// One-time set-up; runs at creation, or earlier when a caller needs it. Again does nothing.
    void Initialize();
    /// Parent := the original parent.
    void ResetParent();
    /// Original parent := the current parent.
    void UpdateOriginalParent();
    void UpdateOriginalParent(engine::Transform* parent);
    /// The grabber's HandSide; None for none.
    static ControllerHand GetControllerHand(const Grabber* g);
    /// The primary grab point.
    engine::Transform* GetGrabPoint() const { return PrimaryGrabOffset.Get(); }
    /// Local scale := OriginalScale.
    void ResetScale();

    // Virtual operations, in slot order.
    void OnFrame() override;
    void OnPhysicsStep() override;
    virtual engine::Vector3 GetGrabberWithGrabPointOffset(Grabber* grabber, engine::Transform* grabPoint);
    virtual engine::Quaternion GetGrabberWithOffsetWorldRotation(Grabber* grabber);
    virtual bool IsGrabbable();
    virtual void UpdateRemoteGrab();
    virtual void CheckRemoteGrabLinear();
    virtual void CheckRemoteGrabVelocity();
    virtual void InitiateFlick();
    virtual void CheckRemoteGrabFlick();
    virtual void UpdateFixedJoints();
    virtual void UpdatePhysicsJoints();
    virtual engine::Vector3 GetGrabberVector3(Grabber* grabber, bool isSecondary);
    virtual engine::Quaternion GetGrabberQuaternion(Grabber* grabber, bool isSecondary);
    virtual void UpdateKinematicPhysics();
    virtual void UpdateVelocityPhysics();
    virtual void GrabItem(Grabber* grabbedBy);
    virtual void setupConfigJointGrab(Grabber* grabbedBy, GrabType grabType);
    virtual void setupFixedJointGrab(Grabber* grabbedBy, GrabType grabType);
    virtual void setupKinematicGrab(Grabber* grabbedBy, GrabType grabType);
    virtual void setupVelocityGrab(Grabber* grabbedBy, GrabType grabType);
    virtual void GrabRemoteItem(Grabber* grabbedBy);
    virtual void ResetGrabbing();
    virtual void DropItem(Grabber* droppedBy, bool resetVelocity, bool resetParent);
    virtual void callEvents(Grabber* g);
    virtual void DropItem(Grabber* droppedBy);
    virtual void DropItem(bool resetVelocity, bool resetParent);
    virtual Grabber* GetPrimaryGrabber();
    /// Despite the name, the last valid grabber (one for which this object is the closest candidate) whose distance
    /// to grabPosition is below 9999, not the nearest one.
    virtual Grabber* GetClosestGrabber();
    virtual engine::Transform* GetClosestGrabPoint(Grabber* grabber);
    virtual void Release(engine::Vector3 velocity, engine::Vector3 angularVelocity);
    virtual bool IsValidCollision(engine::Collider* col);
    virtual void parentHandGraphics(Grabber* g);
    virtual VoqPlayerController* GetVoqPlayerController();
    virtual void RequestSpringTime(float seconds);
    virtual void AddValidGrabber(Grabber* grabber);
    virtual void RemoveValidGrabber(Grabber* grabber);
    virtual void SubscribeToMoveEvents();
    virtual void UnsubscribeFromMoveEvents();
    virtual void LockGrabbable();
    virtual void LockGrabbableWithRotation();
    virtual void RequestLockGrabbable();
    virtual void RequestUnlockGrabbable();
    virtual void ResetLockResets();
    virtual void LockGrabbable(bool lockPosition, bool lockRotation, bool overridePriorLock);
    virtual void UnlockGrabbable();

    /// Target pose of a held object from its holders (two-handed rules included).
    engine::Vector3 GetGrabbersAveragedPosition();
    engine::Quaternion GetGrabbersAveragedRotation();
    /// Ballistic launch velocity that reaches target from start after time under gravity.
    static engine::Vector3 GetVelocityToHitTargetByTime(engine::Vector3 start, engine::Vector3 target,
                                                        engine::Vector3 gravity, float time);

    /// The rigid body moved with the object (its own, else its parent's), or null.
    engine::Rigidbody* GetRigidbody() const { return rigid.Get(); }
    /// The SnapZone on the same object, or null (cached: candidate filters ask every frame).
    SnapZone* OwnSnapZone() const;
    /// Called by a SnapZone added to the object after this component initialised.
    void SetOwnSnapZone(SnapZone* zone);
    /// Colliders in contact, as of the latest physics step.
    const std::vector<engine::Ref<engine::Collider>>& Collisions() const { return collisions; }

    void OnCreated() override;
    void OnDestroyed() override;
    void OnApplicationQuit() override { quitting = true; }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    ENGINE_FIELDS(Grabbable, GrabButton, Grabtype, GrabPhysics, GrabMechanic, GrabSpeed, RemoteGrabbable,
                  RemoteGrabMechanic, RemoteGrabDistance, ThrowForceMultiplier, BreakDistance, HideHandGraphics,
                  ParentToHands, ParentHandModel, SnapHandModel, CanBeDropped, CanBeSnappedToSnapZone,
                  ForceDisableKinematicOnDrop, InstantMovement, MakeChildCollidersGrabbable, handPoseType,
                  SelectedHandPose, CustomHandPose, SecondaryGrabBehavior, TwoHandedPosition,
                  TwoHandedPostionLerpAmount, TwoHandedRotation, TwoHandedRotationLerpAmount, TwoHandedDropBehavior,
                  TwoHandedLookVector, SecondHandLookSpeed, SecondaryGrabbable, OtherGrabbableMustBeGrabbed,
                  CollisionSpring, CollisionSlerp, CollisionLinearMotionX, CollisionLinearMotionY,
                  CollisionLinearMotionZ, CollisionAngularMotionX, CollisionAngularMotionY, CollisionAngularMotionZ,
                  ApplyCorrectiveForce, MoveVelocityForce, MoveAngularVelocityForce, AddControllerVelocityOnDrop,
                  GrabPoints, FlickSpeed)

protected:
    // Engine handles of what the Parts call the private state; subclasses (climbing holds) read them.
    std::vector<engine::Ref<Grabber>> validGrabbers;
    std::vector<engine::Ref<GrabbableEvents>> events;
    std::vector<engine::Ref<engine::Collider>> collisions;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Transform> originalParent;
    engine::Ref<InputBridge> input;
    engine::Ref<engine::ConfigurableJoint> connectedJoint;
    engine::Ref<Grabber> flyingTo;
    engine::Ref<Grabber> _priorPrimaryGrabber;
    bool wasKinematic = false;
    bool usedGravity = true;
    engine::CollisionDetectionMode initialCollisionMode = engine::CollisionDetectionMode::Discrete;
    engine::RigidbodyInterpolation initialInterpolationMode = engine::RigidbodyInterpolation::None;
    float lastCollisionSeconds = 0.0f;
    float lastNoCollisionSeconds = 0.0f;
    float requestSpringTime = 0.0f;
    float journeyLength = 0.0f;
    bool didParentHands = false;
    bool initialized = false;
    bool _canBeMoved = false;

private:
    engine::Transform* grabTransform();
    engine::Transform* grabTransformSecondary();
    void removeGrabber(Grabber* g);
    void addGrabber(Grabber* g);
    void checkParentHands(Grabber* g);
    void positionHandGraphics(Grabber* g);
    void rotateGrabber(bool lerp);
    void clearLookAtTransform();
    void checkSecondaryLook();
    void filterCollisions();
    void moveWithVelocity();
    void rotateWithVelocity();
    void movePosition(engine::Vector3 p);
    void moveRotation(engine::Quaternion q);
    engine::Quaternion getRemoteRotation(Grabber* grabber);
    void secondaryGrab(Grabber* grabber);
    void addCollision(engine::Collider* c);
    void restoreBody();
    Grabber* holderAt(std::size_t index) const;
    std::size_t holderCount() const { return heldByGrabbers ? heldByGrabbers->size() : 0; }

    std::shared_ptr<HandPose> initialHandPose;
    HandPoseId initialHandPoseId = HandPoseId::Default;
    HandPoseType initialHandPoseType = HandPoseType::HandPose;
    engine::Ref<engine::Transform> _grabTransform;
    engine::Ref<engine::Transform> _grabTransformSecondary;
    engine::Ref<GrabbableSceneEvents> _relay;
    engine::SubscriptionId _relayGrabSub = 0, _relayTriggerSub = 0;
    engine::Ref<VoqPlayerController> _player;
    engine::Ref<SnapZone> _ownSnapZone;
    engine::Vector3 previousPosition;
    float lastItemTeleportTime = -1.0f;
    bool recentlyTeleported = false;
    bool _remoteGrabbing = false;
    bool subscribedToEvents = false;
    std::vector<std::pair<int, engine::SubscriptionId>> _moveSubs;  // rig event kind, token
    bool initiatedFlick = false;
    float flickStartVelocity = 1.5f;
    float lastFlickTime = -1.0f;
    bool grabbableIsLocked = false;
    bool _lockPosition = false;
    bool _lockRotation = false;
    engine::Ref<engine::Transform> _priorParent;
    engine::Vector3 _priorLocalOffsetPosition;
    engine::Quaternion _priorLocalOffsetRotation = engine::Quaternion::Identity();
    int lockRequests = 0;
    bool quitting = false;
    bool _wasTriggeredSinceGrab = false;
};

}  // namespace Voq
