#pragma once

#include <array>
#include <optional>
#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/RemoteGrabber.h"

namespace engine {
class Collider;
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace Voq {

class Grabbable;

/// A physical hand: a rigid body that chases an anchor following the controller instead of being placed on it, so
/// walls and tables stop it and it pushes objects. It keeps its own colliders from fighting each other or what it
/// holds, snaps back to the anchor when it falls more than SnapBackDistance behind, and travels with the rig while
/// the player teleports, turns or moves. From its first frame it lives at the scene root; the anchor stays under
/// the controller.
class HandPhysics : public engine::MonoBehaviour {
public:
    /// After the grabber, so the holding edges of a frame are seen in that frame.
    static constexpr int kExecutionOrder = -40;
    /// Largest change of the body's velocity per physics step, metres per second.
    static constexpr float kMaxVelocityChange = 5.0f;
    /// Largest change of the body's angular velocity per physics step.
    static constexpr float kMaxAngularVelocityChange = 20.0f;

    engine::Ref<engine::Transform> AttachTo;
    float HandVelocity = 1500.0f;
    bool DisableHandCollidersOnGrab = true;
    float SnapBackDistance = 1.0f;
    engine::Ref<Grabber> ThisGrabber;
    engine::Ref<Grabber> DisableGrabber;
    engine::Ref<RemoteGrabber> ThisRemoteGrabber;
    engine::Ref<RemoteGrabber> DisableRemoteGrabber;
    std::optional<engine::PhysicMaterial> ColliderMaterial;
    engine::Ref<engine::Transform> HandModel;
    engine::Ref<engine::Transform> HandModelOffset;

    /// The grabber holds a grabbable.
    bool HoldingObject() const;
    const std::vector<engine::Ref<engine::Collider>>& HandColliders() const { return handColliders; }
    engine::Rigidbody* Body() const { return rigid.Get(); }

    /// Whether contacts between every collider of grab (and its children) and every hand collider are ignored.
    void IgnoreGrabbableCollisions(Grabbable* grab, bool ignorePhysics);
    void DisableHandColliders();
    void EnableHandColliders();

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    // Virtual operations, in slot order.
    virtual void OnGrabbedObject(Grabbable* grabbable);
    /// Parent the hand to the anchor (before a teleport or turn).
    virtual void LockLocalPosition();
    virtual void UnlockLocalPosition();
    virtual void OnReleasedObject(Grabbable* grabbable);
    /// Remember the hand's place in the anchor's space (before a smooth move).
    virtual void LockOffset();
    virtual void UnlockOffset();

    ENGINE_FIELDS(HandPhysics, AttachTo, HandVelocity, DisableHandCollidersOnGrab, SnapBackDistance, ThisGrabber,
                  DisableGrabber, ThisRemoteGrabber, DisableRemoteGrabber, HandModel, HandModelOffset)

protected:
    std::vector<engine::Ref<engine::Collider>> handColliders;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<Grabbable> heldGrabbable;
    engine::Ref<engine::LineRenderer> line;
    engine::Vector3 localHandOffset;
    engine::Vector3 localHandOffsetRotation;
    bool wasHoldingObject = false;
    engine::Ref<Grabbable> remoteIgnoredGrabbable;
    engine::Ref<engine::Transform> _priorParent;
    engine::Vector3 _priorLocalOffsetPosition;

private:
    engine::Routine UnignoreAfterRelease(engine::Ref<Grabbable> released);
    void SetHandCollidersEnabled(bool enabled);
    void Subscribe();
    void Unsubscribe();

    std::array<engine::SubscriptionId, 6> _rigSubs{};
    bool _started = false;
};

}  // namespace Voq
