#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/session/ISessionTool.h"
#include "core/utils/StateComponent.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {
class Grabbable;
class GrabbableSceneEvents;
class Grabber;
}  // namespace Voq

namespace Game {

class GlobalManager;
class RandomAudioPlayer;

/// Phase of a salon tool: lying still, in a hand, or just let go and still moving.
enum class GrabToolState : int { Idle = 0, Grabbed = 1, Falling = 2 };

/// The common state keeper of every salon tool (clippers, scissors, sprays, the skin-colour gun, the balls): it
/// tracks whether the tool lies still, is held or was just let go, remembers where it started and puts it back
/// there, pauses the tool's colliders for a moment after a grab, outlines it while a hand could take it, plays a
/// grab sound and reports grab, activation and drop to analytics. The session shows, hides, drops and locks all
/// tools through it (ISessionTool).
///
/// Needs a Rigidbody, a Grabbable and a GrabbableSceneEvents on its object; a RandomAudioPlayer is optional.
class GrabStateChecker : public Quendal::Utils::StateComponent<GrabToolState>, public ISessionTool {
public:
    using State = GrabToolState;

    bool teleportOnDrop = true;                       ///< false: a teleport request destroys the tool instead
    bool disableGrabbingAtStart = true;               ///< the tool starts locked
    bool stickToTransformOnRelease = false;           ///< on release the tool goes back into stickToTransform
    engine::Ref<engine::Transform> stickToTransform;  ///< holder: the tool sits at its origin
    bool playGrabSound = true;
    std::string analyticsID;  ///< item id sent to analytics
    bool sendAnalyticsEvents = true;

    /// Raised at the end of every SetVisible with the new visibility.
    engine::Event<bool> onSetVisible;

    GrabStateChecker();
    ~GrabStateChecker() override;

    /// The object's Grabbable (cached).
    Voq::Grabbable* Grabbable();
    bool AllowedToTeleportInitially() const { return _allowedToTeleportInitially; }
    void SetAllowedToTeleportInitially(bool allowed) { _allowedToTeleportInitially = allowed; }
    bool AllowTeleport() const { return _allowTeleport; }
    void SetAllowTeleport(bool allowed) { _allowTeleport = allowed; }
    /// Moving faster than 1 m/s.
    bool IsFlying() const;
    /// The kinematic flag the shelf scroller gives a tool after a scroll: always true.
    bool StayKinematicAfterTeleport() const { return true; }
    /// True while the tool is outlined as something a hand may take (a grab then plays the grab sound).
    bool AvailableForRemotePickup() const { return _availableForRemotePickup; }
    /// True while the colliders are paused after a grab.
    bool CollidersPaused() const;
    /// The recorded starting pose (valid when StartingPoseRecorded).
    engine::Vector3 StartingPosition() const { return _startingPosition; }
    engine::Quaternion StartingRotation() const { return _startingRotation; }
    bool StartingPoseRecorded() const { return _startingPoseInitiated; }

    /// One-time set-up (again does nothing): starting pose, hooks on the scene events, colliders, first release.
    void Initialize();
    /// Shows or hides the tool; a shown tool is dropped and put back. Raises onSetVisible.
    void SetVisible(bool visible) override;
    /// Drops the tool when held; the state becomes Idle.
    void ForceDrop() override;
    /// Back to the starting place when teleporting is allowed (a tool that does not teleport is destroyed).
    void TeleportItem(bool init = false) override;
    /// To the holder, else to the starting pose.
    void TeleportBack();
    /// The current pose becomes the starting pose.
    void ResetStartingPose();
    /// Gate of EnableGrabbing.
    void SetAllowChangeGrabbableState(bool allow) { _allowChangeGrabbableState = allow; }

    // Virtual operations, in slot order.
    virtual void SetOutlineVisible(bool isVisible);
    virtual void SetupPose(engine::Transform* t);
    void EnableGrabbing(bool flag) override;
    virtual void OnBecomesRemoteClosestGrabbable();
    virtual void OnNoLongerRemoteClosestGrabbable();
    virtual void OnBecomesClosestGrabbable();
    virtual void OnNoLongerClosestGrabbable();

    /// Outlines follow hover unless a phone tutorial holds them.
    static bool CanManageOutline();

    ENGINE_FIELDS(GrabStateChecker, teleportOnDrop, disableGrabbingAtStart, stickToTransformOnRelease, stickToTransform,
                  playGrabSound, analyticsID, sendAnalyticsEvents)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnGrab(Voq::Grabber* grabber);
    void OnRelease(bool forced);
    void OnRemoteGrabbingStopped();
    void OnTriggerDown();
    void OnTriggerUp();
    void OnGamePaused(bool isPaused);
    void StickTo(engine::Transform* t);
    void SetCollidersEnabled(bool enabled);
    void HoverOutline(bool hovered);
    void AddOutline();
    void RemoveOutline();
    void PlayGrabSound(Voq::Grabber* grabber);
    void Subscribe();
    void Unsubscribe();
    engine::Routine ColliderRoutine(float totalTime);
    engine::Routine ReleaseRoutine();
    engine::Routine RemoteStopRoutine();

    engine::Ref<Voq::Grabbable> _grabbable;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<RandomAudioPlayer> _randomAudioPlayer;
    engine::Ref<Voq::GrabbableSceneEvents> _events;
    engine::Ref<GlobalManager> _globalManager;
    std::vector<engine::Ref<engine::Collider>> _objectsColliders;
    engine::Vector3 _startingPosition;
    engine::Quaternion _startingRotation = engine::Quaternion::Identity();
    bool _startingPoseInitiated = false;
    bool _availableForRemotePickup = false;
    bool _isInitialized = false;
    bool _allowChangeGrabbableState = true;
    bool _allowedToTeleportInitially = true;
    bool _allowTeleport = true;
    engine::Coroutine _releaseRoutine;
    engine::Coroutine _colliderRoutine;
    engine::Coroutine _remoteStopRoutine;
    std::vector<std::function<void(Voq::GrabbableSceneEvents&)>> _unsubscribe;  // one per hook added
    engine::ScopedSubscription _pauseSubscription;

public:
    std::chrono::system_clock::time_point grabTime;        ///< last grab (UTC)
    bool isActivated = false;                              ///< trigger held since the last activation
    std::chrono::system_clock::time_point activationTime;  ///< last activation (UTC)
};

}  // namespace Game
