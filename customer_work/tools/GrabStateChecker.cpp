/*
 * Follows a salon tool through being grabbed, let go and coming to rest, and drives the side
 * effects of each step. Initialize records the pose, gathers the colliders and hooks the grab
 * events, then runs a forced release so that every tool starts from the same path. From then on
 * the events call the handlers, which set the state and start or stop three coroutines: the
 * collider pause, the wait for rest and the grace time after a remote grab stops. Each handler
 * stops the coroutine it replaces, since a stale one could overwrite the newer state.
 */
#include "customer_work/tools/GrabStateChecker.h"

#include <algorithm>

#include "core/analytics/GameplayEventSenders.h"
#include "core/shell/GlobalManager.h"
#include "customer_work/feedback/OutlineHelper.h"
#include "customer_work/feedback/RandomAudioPlayer.h"
#include "customer_work/tools/ToolOutlineGate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

using Lumbrix::Analytics::GrabbableItemAnalytics;

namespace {
constexpr float kColliderPauseDelay = 0.05f;  // the hand settles on the tool before its colliders go off
constexpr float kColliderPauseTotal = 0.5f;
// Time for a remote grab that stopped to turn into a held tool before it is treated as a release.
constexpr float kRemoteStopGrace = 0.1f;
}  // namespace

GrabStateChecker::GrabStateChecker() = default;
GrabStateChecker::~GrabStateChecker() = default;

// Looked up on demand, so it also works for callers that come before Initialize.
Voq::Grabbable* GrabStateChecker::Grabbable() {
    if (!_grabbable) _grabbable = GetComponent<Voq::Grabbable>();
    return _grabbable.Get();
}

bool GrabStateChecker::IsFlying() const {
    const engine::Rigidbody* body = _rigidbody.Get();
    // Compares squared speed, which avoids a square root; a tool without a body counts as still.
    return body && body->Velocity().SqrMagnitude() > 1.0f;
}

bool GrabStateChecker::CollidersPaused() const {
    // The first collider stands for the whole list, because SetCollidersEnabled switches them
    // together.
    return !_objectsColliders.empty() && _objectsColliders.front() && !_objectsColliders.front()->Enabled();
}

bool GrabStateChecker::CanManageOutline() { return ToolOutlineGate::CanManageOutline(); }

void GrabStateChecker::OnStarted() {
    Initialize();
    GlobalManager* global = GlobalManager::Instance();
    if (!global) return;
    engine::Ref<GrabStateChecker> self(this);
    // The callback may run later, when this tool or the manager is gone, so both are looked up
    // again inside it.
    global->RunWhenReady([self] {
        GrabStateChecker* checker = self.Get();
        GlobalManager* manager = GlobalManager::Instance();
        if (!checker || !manager) return;
        checker->_globalManager = manager;
        checker->_pauseSubscription = manager->OnGamePaused().SubscribeScoped([self](bool paused) {
            if (GrabStateChecker* c = self.Get()) c->OnGamePaused(paused);
        });
    });
}

void GrabStateChecker::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    if (!teleportOnDrop && stickToTransformOnRelease) {
        // Every release teleports such a tool, and a tool that does not teleport is destroyed: the first release
        // (right below) would remove it from the salon. Refuse the combination instead.
        engine::Log::Error("GrabStateChecker on " + GetGameObject()->Name() +
                                   ": teleportOnDrop is off and stickToTransformOnRelease is on, which would destroy "
                                   "the tool at its first release; sticking on release is switched off",
                           this);
        stickToTransformOnRelease = false;
    }
    // The pose has to be recorded before the steps below can move or reparent the tool.
    SetupPose(GetTransform());
    _rigidbody = GetComponent<engine::Rigidbody>();
    _randomAudioPlayer = GetComponent<RandomAudioPlayer>();
    _events = GetComponent<Voq::GrabbableSceneEvents>();
    Subscribe();
    _objectsColliders.clear();
    for (engine::Collider* c : GetComponents<engine::Collider>()) _objectsColliders.emplace_back(c);
    // Child colliders are used only when the object has none of its own.
    if (_objectsColliders.empty())
        for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) _objectsColliders.emplace_back(c);
    if (stickToTransform) StickTo(stickToTransform.Get());
    // Passed as forced so that set-up reports no drop to analytics.
    OnRelease(true);
    // Locking comes last, after the first release has run.
    if (disableGrabbingAtStart) EnableGrabbing(false);
}

void GrabStateChecker::Subscribe() {
    Voq::GrabbableSceneEvents* events = _events.Get();
    if (!events) return;
    engine::Ref<GrabStateChecker> self(this);
    // Adds a listener and keeps a matching removal closure. The events differ in type, so storing
    // closures lets Unsubscribe undo them all in one loop.
    auto hook = [&](auto member, auto handler) {
        auto& event = events->*member;
        const engine::SubscriptionId id = event.AddListener(handler);
        _unsubscribe.push_back([member, id](Voq::GrabbableSceneEvents& e) { (e.*member).RemoveListener(id); });
    };
    using E = Voq::GrabbableSceneEvents;
    hook(&E::onGrab, std::function<void(Voq::Grabber*)>([self](Voq::Grabber* g) {
        if (auto* c = self.Get()) c->OnGrab(g);
    }));
    auto simple = [&](engine::SerializedEvent<> E::*member, void (GrabStateChecker::*handler)()) {
        hook(member, std::function<void()>([self, handler] {
                 if (auto* c = self.Get()) (c->*handler)();
             }));
    };
    // Hooked separately because OnRelease takes an argument, which the helper for plain handlers
    // cannot pass; false marks a real release from the hand.
    hook(&E::onRelease, std::function<void()>([self] {
        if (auto* c = self.Get()) c->OnRelease(false);
    }));
    simple(&E::onRemoteGrabStop, &GrabStateChecker::OnRemoteGrabbingStopped);
    simple(&E::onTriggerDown, &GrabStateChecker::OnTriggerDown);
    simple(&E::onTriggerUp, &GrabStateChecker::OnTriggerUp);
    simple(&E::onBecomesClosestGrabbable, &GrabStateChecker::OnBecomesClosestGrabbable);
    simple(&E::onBecomesClosestRemoteGrabbable, &GrabStateChecker::OnBecomesRemoteClosestGrabbable);
    simple(&E::onNoLongerClosestGrabbable, &GrabStateChecker::OnNoLongerClosestGrabbable);
    simple(&E::onNoLongerClosestRemoteGrabbable, &GrabStateChecker::OnNoLongerRemoteClosestGrabbable);
}

void GrabStateChecker::Unsubscribe() {
    // If the events component is already gone there is nothing to detach from, and only the list
    // is cleared.
    if (Voq::GrabbableSceneEvents* events = _events.Get())
        for (auto& remove : _unsubscribe) remove(*events);
    _unsubscribe.clear();
}

void GrabStateChecker::OnDestroyed() {
    Unsubscribe();
    _pauseSubscription.Reset();
    _globalManager.Reset();
}

void GrabStateChecker::SetupPose(engine::Transform* t) {
    // The first recorded pose is kept. A tool with a holder records none, because TeleportBack
    // uses the holder instead.
    if (_startingPoseInitiated || stickToTransform || !t) return;
    _startingPosition = t->Position();
    _startingRotation = t->Rotation();
    _startingPoseInitiated = true;
}

void GrabStateChecker::ResetStartingPose() {
    // The flag must be cleared first, or SetupPose would refuse to replace the old pose.
    _startingPoseInitiated = false;
    SetupPose(GetTransform());
}

void GrabStateChecker::SetCollidersEnabled(bool enabled) {
    for (auto& c : _objectsColliders)
        if (c) c->SetEnabled(enabled);
}

engine::Routine GrabStateChecker::ColliderRoutine(float totalTime) {
    if (_objectsColliders.empty()) co_return;
    co_await engine::Wait::Seconds(kColliderPauseDelay);
    SetCollidersEnabled(false);
    // With a total of 0.5 the colliders go off at 0.05 seconds and come back at 0.5. A total
    // shorter than the delay would give a negative wait, so it is held at zero.
    co_await engine::Wait::Seconds(std::max(totalTime - kColliderPauseDelay, 0.0f));
    SetCollidersEnabled(true);
}

void GrabStateChecker::OnGrab(Voq::Grabber* grabber) {
    StopCoroutine(_colliderRoutine);
    _colliderRoutine = StartCoroutine(ColliderRoutine(kColliderPauseTotal));
    // The sound needs an earlier outline; clearing the flag keeps later grabs silent until the
    // tool is outlined again.
    if (_availableForRemotePickup) {
        if (playGrabSound) PlayGrabSound(grabber);
        _availableForRemotePickup = false;
    }
    SetCurrentState(State::Grabbed);
    // A release routine still waiting for the tool to rest would otherwise set a held tool to
    // Idle.
    StopCoroutine(_releaseRoutine);
    if (sendAnalyticsEvents) {
        grabTime = engine::Time::UtcNow();
        GrabbableItemAnalytics::TrackGrabEvent(analyticsID);
    }
}

void GrabStateChecker::OnRelease(bool forced) {
    // A release ends the collider pause at once, also one let go before the colliders went off: a tool
    // dropped with its colliders off would fall through the floor.
    StopCoroutine(_colliderRoutine);
    if (CollidersPaused()) SetCollidersEnabled(true);
    _availableForRemotePickup = false;
    if (!forced && sendAnalyticsEvents) {
        // Closes an activation still open when the tool is let go with the trigger down, so the
        // deactivation is reported before the drop.
        OnTriggerUp();
        GrabbableItemAnalytics::TrackDropEvent(analyticsID, grabTime);
    }
    if (stickToTransformOnRelease) {
        GetTransform()->SetParent(stickToTransform.Get(), true);
        TeleportItem();
    } else {
        GetTransform()->SetParent(nullptr, true);
    }
    // TeleportItem can destroy the tool, and no routine may be started on it after that.
    if (IsDestroyed()) return;
    StopCoroutine(_releaseRoutine);
    if (IsActiveAndEnabled()) _releaseRoutine = StartCoroutine(ReleaseRoutine());
}

engine::Routine GrabStateChecker::ReleaseRoutine() {
    SetCurrentState(State::Falling);
    co_await engine::Wait::Frames(3);
    // A tool moving at 1 m/s or less after the three frames becomes Idle without further waiting.
    co_await engine::Wait::While([this] { return IsFlying(); });
    SetCurrentState(State::Idle);
}

void GrabStateChecker::OnRemoteGrabbingStopped() {
    Voq::Grabbable* grab = Grabbable();
    // A remote grab also stops when the tool reaches the hand, and that must not count as a
    // release.
    if (CurrentState() == State::Grabbed || (grab && grab->BeingHeld)) return;
    if (!IsActiveAndEnabled()) return;
    StopCoroutine(_remoteStopRoutine);
    _remoteStopRoutine = StartCoroutine(RemoteStopRoutine());
}

engine::Routine GrabStateChecker::RemoteStopRoutine() {
    co_await engine::Wait::Seconds(kRemoteStopGrace);
    Voq::Grabbable* grab = Grabbable();
    // Checked again after the grace time, since the tool may have been taken meanwhile.
    if (!grab || !grab->BeingHeld) OnRelease(true);
}

void GrabStateChecker::ForceDrop() {
    Voq::Grabbable* grab = Grabbable();
    if (grab && grab->BeingHeld) grab->DropItem(true, true);
    // Set after the drop, because release handling may have put the state to Falling; this does
    // not wait for the tool to stop moving.
    if (CurrentState() != State::Idle) SetCurrentState(State::Idle);
}

void GrabStateChecker::OnGamePaused(bool isPaused) {
    if (isPaused) ForceDrop();
}

void GrabStateChecker::TeleportItem(bool /*init*/) {
    // Either flag being off blocks the whole request, including the destruction below.
    if (!_allowTeleport || !_allowedToTeleportInitially) return;
    if (!teleportOnDrop) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    // Made kinematic before the move, so that physics does not carry the tool away from its place.
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(true);
    TeleportBack();
    // Covers every collider in the hierarchy, which can be more than the list used for the grab
    // pause.
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) c->SetEnabled(true);
}

void GrabStateChecker::TeleportBack() {
    if (stickToTransform) {
        StickTo(stickToTransform.Get());
        return;
    }
    GetTransform()->SetPositionAndRotation(_startingPosition, _startingRotation);
}

void GrabStateChecker::StickTo(engine::Transform* t) {
    if (!t || GetTransform()->Parent() == t) return;
    // The cached body is filled by Initialize; the direct lookup serves a call that comes earlier.
    if (engine::Rigidbody* body = _rigidbody ? _rigidbody.Get() : GetComponent<engine::Rigidbody>())
        body->SetIsKinematic(true);
    GetTransform()->SetParent(t, true);
    GetTransform()->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
}

void GrabStateChecker::SetVisible(bool visible) {
    // Activated before the drop and the move, while the event below goes out last, so its
    // listeners run after both.
    GetGameObject()->SetActive(visible);
    if (visible) {
        ForceDrop();
        TeleportItem();
    }
    onSetVisible.Invoke(visible);
}

void GrabStateChecker::EnableGrabbing(bool flag) {
    if (!_allowChangeGrabbableState) return;
    Voq::Grabbable* grab = Grabbable();
    if (!flag) {
        RemoveOutline();
        // A held tool is let go through its first grabber before the Grabbable is disabled.
        if (grab && grab->BeingHeld && grab->heldByGrabbers && !grab->heldByGrabbers->empty())
            if (Voq::Grabber* holder = grab->heldByGrabbers->front().Get()) holder->TryRelease();
    }
    if (grab) grab->SetEnabled(flag);
}

// Does not ask CanManageOutline, so a direct caller can change the outline while hover is blocked
// from doing so.
void GrabStateChecker::SetOutlineVisible(bool isVisible) {
    if (isVisible) {
        AddOutline();
        _availableForRemotePickup = true;
    } else {
        RemoveOutline();
    }
}

void GrabStateChecker::HoverOutline(bool hovered) {
    // The gate covers removal as well, so an outline held by someone else survives the hand moving
    // away.
    if (!CanManageOutline()) return;
    if (!hovered) {
        RemoveOutline();
        return;
    }
    AddOutline();
    _availableForRemotePickup = true;
}
void GrabStateChecker::OnBecomesRemoteClosestGrabbable() { HoverOutline(true); }
void GrabStateChecker::OnNoLongerRemoteClosestGrabbable() { HoverOutline(false); }
void GrabStateChecker::OnBecomesClosestGrabbable() { HoverOutline(true); }
void GrabStateChecker::OnNoLongerClosestGrabbable() { HoverOutline(false); }

void GrabStateChecker::OnTriggerDown() {
    if (!sendAnalyticsEvents) return;
    isActivated = true;
    activationTime = engine::Time::UtcNow();
    GrabbableItemAnalytics::OnToolActivated(analyticsID);
}

void GrabStateChecker::OnTriggerUp() {
    // The flag makes a second call do nothing: a trigger let go before the drop is reported once,
    // although OnRelease calls this again.
    if (!sendAnalyticsEvents || !isActivated) return;
    isActivated = false;
    GrabbableItemAnalytics::OnToolDeactivated(analyticsID, activationTime);
}

void GrabStateChecker::AddOutline() { OutlineHelper::AddOutline(GetGameObject()); }
void GrabStateChecker::RemoveOutline() { OutlineHelper::RemoveOutline(GetGameObject(), false); }

void GrabStateChecker::PlayGrabSound(Voq::Grabber* grabber) {
    RandomAudioPlayer* player = _randomAudioPlayer.Get();
    if (!player) return;
    // Searches from the grabber upwards, so the sound can use an audio source on the hand; without
    // a grabber the player receives null.
    engine::AudioSource* source = grabber ? grabber->GetComponentInParent<engine::AudioSource>() : nullptr;
    player->Play(source, nullptr);
}

}  // namespace Game
