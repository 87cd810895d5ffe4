/*
 * Traces a falling arc of short raycasts from the aiming hand, judges the surface it hits, and
 * moves the player there when the control is let go. OnLateFrame drives it: while aiming,
 * DoCheckTeleport draws from the last arc's result and calculateParabola then computes the next
 * arc. On release, tryTeleport reads the landing and starts the doTeleport coroutine, which waits,
 * moves the body and raises the events. SetupVariables has to come first, so OnLateFrame and
 * doTeleport call it when it has not run yet.
 */
#include "vr_framework/locomotion/PlayerTeleport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/InvalidTeleportArea.h"
#include "vr_framework/locomotion/ScreenFader.h"
#include "vr_framework/locomotion/TeleportDestination.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

/// Layer 0 ("Default") only.
constexpr int kDefaultLayerMask = 1 << 0;

// The range test comes first because shifting a 32-bit int by a negative amount or by 32 or more
// is undefined. A mask of 9 admits layers 0 and 3 and rejects layer 1.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

}  // namespace

const InputBridge* PlayerTeleport::Input() const {
    const InputBridge* bridge = input.Get();
    return bridge ? bridge : InputBridge::ExistingInstance();
}

void PlayerTeleport::OnStarted() { SetupVariables(); }

void PlayerTeleport::SetupVariables() {
    setVariables = true;
    engine::GameObject* self = GetGameObject();
    input = InputBridge::Instance();
    playerController = self->GetComponent<VoqPlayerController>();
    playerRigid = self->GetComponent<engine::Rigidbody>();
    controller = self->GetComponentInChildren<engine::CharacterController>(true);
    if (VoqPlayerController* player = playerController.Get()) cameraRig = player->CameraRig;
    if (engine::Transform* rig = cameraRig.Get())
        fader = rig->GetGameObject()->GetComponentInChildren<ScreenFader>(true);
    segments.assign(static_cast<std::size_t>(std::max(SegmentCount, 0)), Vector3::Zero());
    if (engine::LineRenderer* line = TeleportLine.Get()) {
        // Its points are world positions.
        line->GetTransform()->SetParent(nullptr);
        line->GetTransform()->SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
        line->SetUseWorldSpace(true);
        _initialLineWidth = line->StartWidth();
    }
    // An empty mask would leave the arc nothing to hit. ValidLayers gets no such default: while it
    // is 0, teleportClear refuses each landing it is asked about.
    if (CollisionLayers == 0) {
        engine::Log::Warning("Teleport layer not set. Setting Default.");
        CollisionLayers = kDefaultLayerMask;
    }
    const InputBridge* bridge = input.Get();
    if (ControlType == TeleportControls::ThumbstickRotate && bridge && bridge->IsHTCDevice()) {
        engine::Log::Info("HTC Device detected, switching Teleport Mode to Thumbstick Down");
        ControlType = TeleportControls::ThumbstickDown;
    }
}

void PlayerTeleport::OnEnabled() {
    auto* sphere = GetGameObject()->GetComponent<engine::SphereCollider>();
    if (sphere && FrictionMaterial) sphere->SetMaterial(*FrictionMaterial);
}

// The display is refreshed before the arc is recomputed, so it lags by a frame: the marker shows
// up on the frame after the first valid landing. On release no new arc is computed, and the
// verdict of the last one decides between jumping and hiding.
void PlayerTeleport::OnLateFrame() {
    if (!setVariables) SetupVariables();
    aimingTeleport = KeyDownForTeleport();
    if (aimingTeleport) {
        DoCheckTeleport();
    } else if (KeyUpFromTeleport()) {
        if (validTeleport) {
            tryTeleport();
        } else {
            hideTeleport();
        }
    }
    if (aimingTeleport) calculateParabola();
}

// Clearing validTeleport keeps the next released frame from jumping to the spot aimed at before. A
// doTeleport routine that has already started is not stopped and still moves the player.
void PlayerTeleport::DisableTeleportation() {
    teleportationEnabled = false;
    aimingTeleport = false;
    validTeleport = false;
    hideTeleport();
}

engine::Transform* PlayerTeleport::teleportTransform() const {
    return HandSide == ControllerHand::Left ? TeleportBeginTransform.Get() : TeleportBeginTransformAlt.Get();
}

Vector2 PlayerTeleport::handedThumbstickAxis() const {
    const InputBridge* bridge = Input();
    if (!bridge) return Vector2::Zero();
    return HandSide == ControllerHand::Left ? bridge->LeftThumbstickAxis : bridge->RightThumbstickAxis;
}

// Runs on each aiming frame as well as at the move, so LastTeleportTime is already recent before
// the player jumps.
void PlayerTeleport::StampTeleportTime() {
    if (VoqPlayerController* player = playerController.Get()) player->LastTeleportTime = engine::Time::Now();
}

void PlayerTeleport::DoCheckTeleport() {
    if (engine::LineRenderer* line = TeleportLine.Get()) {
        line->SetEnabled(true);
        // The count comes from the previous arc: 0, 1 and 2 still draw ValidTeleport, 3 draws
        // InvalidTeleport. A miss of one or two frames while the hand sweeps therefore causes no
        // flicker.
        engine::Color color =
                (validTeleport || _invalidFrames <= kInvalidFramesShownValid) ? ValidTeleport : InvalidTeleport;
        color.a = 1.0f;
        line->SetStartColor(color);
        color.a = 0.0f;
        line->SetEndColor(color);
        line->SetStartWidth(_initialLineWidth);
    }
    StampTeleportTime();
    updateTeleport();
}

void PlayerTeleport::updateTeleport() {
    if (validTeleport) {
        rotateMarker();
        StampTeleportTime();
    }
    if (engine::GameObject* marker = TeleportMarker.Get()) marker->SetActive(validTeleport);
}

// Walks the arc one short segment at a time until something is hit or the points run out, then
// decides whether the landing counts. It also places the marker, which teleportClear and
// tryTeleport read afterwards. Without an origin, or with fewer than two points, the landing stays
// invalid.
void PlayerTeleport::calculateParabola() {
    validTeleport = false;
    isDestination = false;
    const std::size_t wanted = static_cast<std::size_t>(std::max(SegmentCount, 0));
    if (segments.size() != wanted) segments.assign(wanted, Vector3::Zero());
    _hitObject = nullptr;
    segCount = 0;

    engine::Transform* origin = teleportTransform();
    if (origin && !segments.empty()) {
        segments[0] = origin->Position();
        float step = engine::Time::FixedDeltaTime();
        // A scale of 0.5 doubles the step. At 0 the division is skipped, and from 0.95 up the step
        // stays as it is.
        const float scale = engine::Time::TimeScale();
        // In slow motion the arc keeps its real-time reach.
        if (scale > 0.0f && scale < 0.95f) step /= scale;
        // With a fixed step of 0.02 s, the default SimulationVelocity of 500 gives a launch speed
        // of 10.
        segVelocity = origin->Forward() * SimulationVelocity * step;
        const Vector3 gravity = engine::Physics::Gravity();
        engine::Transform* marker = TeleportMarker ? TeleportMarker->GetTransform() : nullptr;

        for (int i = 0; SegmentCount >= 2; ++i) {
            // Counts segment starts, not end points: 100 points allow 99 passes, the last with i =
            // 98 writing segments[99].
            ++segCount;
            const float speed = segVelocity.Magnitude();
            // The time to cover one segment at the current speed: 0.01 at speed 10 takes 0.001 s.
            // Gravity then acts for that long, so a slower arc bends more per segment. Zero speed
            // gives zero time instead of a division by zero.
            segTime = speed > 0.0f ? SegmentScale / speed : 0.0f;
            segVelocity += gravity * segTime;
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(segments[i], segVelocity, hit, SegmentScale, CollisionLayers)) {
                _hitObject = hit.collider;
                segments[i + 1] = segments[i] + segVelocity.Normalized() * hit.distance;
                _hitAngle = Vector3::Angle(GetTransform()->Up(), hit.normal);
                if (marker) {
                    marker->SetPosition(segments[i + 1]);
                    // Applies just the smallest turn from the marker's up to the surface normal,
                    // so the heading set by rotateMarker carries over between frames.
                    marker->SetRotation(Quaternion::FromToRotation(marker->Up(), hit.normal) * marker->Rotation());
                }
                if (auto* destination = hit.collider->GetGameObject()->GetComponent<Voq::TeleportDestination>()) {
                    isDestination = true;
                    if (marker) {
                        marker->SetPositionAndRotation(destination->GetTransform()->Position(),
                                                       destination->GetTransform()->Rotation());
                    }
                }
                break;
            }
            segments[i + 1] = segments[i] + segVelocity * segTime;
            if (i + 2 >= SegmentCount) break;
        }
    }

    engine::Collider* hitCollider = _hitObject.Get();
    validTeleport = hitCollider != nullptr;
    // A fixed destination skips the slope, object, clearance and layer checks, so it may sit on a
    // steep surface or on a layer outside ValidLayers.
    if (validTeleport && !isDestination) {
        engine::GameObject* hitObject = hitCollider->GetGameObject();
        if (_hitAngle > MaxSlope || hitObject->GetComponent<Grabbable>() ||
            hitObject->GetComponent<InvalidTeleportArea>() || !teleportClear()) {
            validTeleport = false;
        }
    }
    if (engine::LineRenderer* line = TeleportLine.Get()) {
        line->SetPositions(std::vector<Vector3>(segments.begin(), segments.begin() + segCount));
    }
    _invalidFrames = validTeleport ? 0 : _invalidFrames + 1;
}

// Tests the room for the body with two queries, then the layer of the surface. Without a
// controller there is no size to test, and the layer alone decides.
bool PlayerTeleport::teleportClear() {
    if (!controller) controller = GetGameObject()->GetComponentInChildren<engine::CharacterController>(true);
    if (engine::CharacterController* cc = controller.Get()) {
        if (engine::Transform* landing = TeleportDestination.Get()) {
            // The sphere is as wide as the body. The landing transform has to sit more than that
            // radius above the floor, or the floor itself counts as an obstacle.
            if (engine::Physics::CheckSphere(landing->Position(), cc->Radius(), CollisionLayers,
                                             engine::QueryTriggerInteraction::Ignore)) {
                return false;
            }
        }
        if (engine::GameObject* marker = TeleportMarker.Get()) {
            engine::Transform* m = marker->GetTransform();
            // From just above the landing point: a ray that starts on a mesh floor's surface hits that floor.
            constexpr float kLift = 0.01f;
            // Looks for headroom: with a body height of 1.8 the ray starts 0.01 above the marker
            // and is 1.79 long, so it ends 1.8 above it.
            if (engine::Physics::Raycast(m->Position() + m->Up() * kLift, m->Up(), cc->Height() - kLift,
                                         CollisionLayers, engine::QueryTriggerInteraction::Ignore)) {
                return false;
            }
        }
    }
    engine::Collider* hit = _hitObject.Get();
    return hit && InMask(ValidLayers, hit->GetGameObject()->Layer());
}

// Turns the marker to where the stick points as seen from the body. A centred stick gives no
// direction, and the marker keeps its heading.
void PlayerTeleport::rotateMarker() {
    engine::Transform* indicator = DirectionIndicator.Get();
    if (!AllowTeleportRotation) {
        if (indicator && indicator->GetGameObject()->ActiveSelf()) indicator->GetGameObject()->SetActive(false);
        return;
    }
    if (indicator && !indicator->GetGameObject()->ActiveSelf()) indicator->GetGameObject()->SetActive(true);
    engine::GameObject* markerObject = TeleportMarker.Get();
    if (!markerObject) return;
    engine::Transform* marker = markerObject->GetTransform();
    const Vector2 stick = handedThumbstickAxis();
    engine::Transform* frame = controller ? controller->GetTransform() : GetTransform();
    const Vector3 d = frame->TransformDirection(Vector3(stick.x, 0.0f, stick.y));
    const Vector3 f = marker->Forward();
    const Vector2 d2(d.x, d.z);
    const Vector2 f2(f.x, f.z);
    float angle = 0.0f;
    if (d2.SqrMagnitude() > 0.0f && f2.SqrMagnitude() > 0.0f) {
        angle = Vector2::Angle(d2, f2);
        // Vector2::Angle has no sign, so the cross product supplies it. A marker facing +z and a
        // stick direction of +x give 1 * 1 - 0 * 0 = 1, hence +90; a direction of -x gives -1,
        // hence -90.
        if (d.x * f.z - d.z * f.x < 0.0f) angle = -angle;
    }
    marker->Rotate(Vector3::Up(), angle, engine::Space::Self);
    if (ForceStraightArrow) marker->SetRotation(GetTransform()->Rotation());
}

void PlayerTeleport::TryOrHideTeleport() {
    if (validTeleport) {
        tryTeleport();
    } else {
        hideTeleport();
    }
}

// Fixes the whole landing before the coroutine starts, because the marker may move again if the
// player aims during the delay. The marker's position is the fallback, TeleportDestination comes
// before it, and a fixed destination under the arc overrides both.
void PlayerTeleport::tryTeleport() {
    if (validTeleport) {
        BeforeTeleportFade();
        engine::GameObject* marker = TeleportMarker.Get();
        Vector3 destination = TeleportDestination ? TeleportDestination->Position()
                                                  : (marker ? marker->GetTransform()->Position() : Vector3::Zero());
        Quaternion rotation = marker ? marker->GetTransform()->Rotation() : Quaternion::Identity();
        bool rotatePlayer = AllowTeleportRotation;
        engine::Collider* hit = _hitObject.Get();
        DestinationObject = hit ? hit->GetGameObject()->GetComponent<Voq::TeleportDestination>() : nullptr;
        if (Voq::TeleportDestination* fixed = DestinationObject.Get()) {
            engine::Transform* landing =
                    fixed->DestinationTransform ? fixed->DestinationTransform.Get() : fixed->GetTransform();
            destination = landing->Position();
            if (fixed->ForcePlayerRotation) {
                rotation = landing->Rotation();
                rotatePlayer = true;
            }
        }
        destination.y += TeleportYOffset;
        _teleportRoutine = StartCoroutine(doTeleport(destination, rotation, rotatePlayer));
    }
    aimingTeleport = false;
    // Without this, the next frame with the control released would jump again.
    validTeleport = false;
    hideTeleport();
}

void PlayerTeleport::hideTeleport() {
    if (engine::LineRenderer* line = TeleportLine.Get()) line->SetEnabled(false);
    if (engine::GameObject* marker = TeleportMarker.Get()) {
        if (marker->ActiveSelf()) marker->SetActive(false);
    }
}

void PlayerTeleport::StartFadeIn() {
    ScreenFader* screen = fader.Get();
    if (!FadeScreenOnTeleport || !screen) return;
    screen->FadeInSpeed = TeleportFadeSpeed;
    screen->DoFadeIn();
}

void PlayerTeleport::BeforeTeleportFade() {
    OnBeforeTeleportFade().Invoke();
    StartFadeIn();
}

// Starts the fade here as well because TeleportPlayer does not go through BeforeTeleportFade. The
// event follows while the player still stands at the old place.
void PlayerTeleport::BeforeTeleport() {
    StartFadeIn();
    OnBeforeTeleport().Invoke();
}

void PlayerTeleport::AfterTeleport() {
    if (ScreenFader* screen = fader.Get(); FadeScreenOnTeleport && screen) screen->DoFadeOut();
    OnAfterTeleport().Invoke();
    if (Voq::TeleportDestination* fixed = DestinationObject.Get()) fixed->OnPlayerTeleported.Invoke();
}

void PlayerTeleport::TeleportPlayer(Vector3 destination, Quaternion rotation) {
    _teleportRoutine = StartCoroutine(doTeleport(destination, rotation, true));
}

void PlayerTeleport::TeleportPlayerToTransform(engine::Transform* destination) {
    if (!destination) return;
    TeleportPlayer(destination->Position(), destination->Rotation());
}

engine::Routine PlayerTeleport::doTeleport(Vector3 destination, Quaternion rotation, bool rotatePlayer) {
    if (!setVariables) SetupVariables();
    if (TeleportDelay > 0.0f) co_await engine::Wait::Seconds(TeleportDelay);
    BeforeTeleport();

    auto place = [&](engine::Transform* body) {
        body->SetPosition(destination);
        if (rotatePlayer) {
            body->SetRotation(rotation);
            // Drops pitch and roll, so a marker tilted by a slope still leaves the player upright.
            body->SetEulerAngles(Vector3(0.0f, body->EulerAngles().y, 0.0f));
        }
    };
    engine::Ref<engine::CharacterController> cc = controller;
    if (engine::CharacterController* body = cc.Get()) {
        body->SetEnabled(false);
        place(body->GetTransform());
        // The feet land on the destination: the capsule's bottom (plus its skin) sits there.
        engine::Transform* t = body->GetTransform();
        // For a centre of 0.9, a height of 1.8 and a skin of 0.08 this is 0.9 - 0.9 - 0.08 =
        // -0.08, so the body is raised by 0.08.
        const float feet = body->Center().y - body->Height() / 2.0f - body->SkinWidth();
        t->SetPosition(t->Position() - Vector3(0.0f, feet, 0.0f));
    } else {
        place(GetTransform());
    }
    // Speed gathered before the jump must not carry on at the new place.
    if (engine::Rigidbody* rb = playerRigid.Get()) rb->SetVelocity(Vector3::Zero());
    StampTeleportTime();
    AfterTeleport();

    co_await engine::Wait::EndOfFrame();
    // The body was switched off before its transform was written and stays off until the frame
    // ends. The Ref is asked again instead of holding a raw pointer across the wait.
    if (engine::CharacterController* body = cc.Get()) body->SetEnabled(true);
}

// Uses two thresholds so that an unsteady stick does not flicker: 0.75 on either axis starts the
// aim, and anything above 0.25 then holds it. The action is read first; when it reports no aim,
// ControlType still can.
bool PlayerTeleport::KeyDownForTeleport() {
    if (!teleportationEnabled) return false;
    if (InitiateTeleportAction) {
        teleportAxis = InitiateTeleportAction->ReadValue<Vector2>();
        if (std::fabs(teleportAxis.x) >= kAimStart || std::fabs(teleportAxis.y) >= kAimStart) {
            _reachThumbThreshold = true;
            return true;
        }
        if (_reachThumbThreshold && (std::fabs(teleportAxis.x) > kAimHold || std::fabs(teleportAxis.y) > kAimHold)) {
            return true;
        }
    }
    const InputBridge* bridge = Input();
    if (!bridge) return false;
    switch (ControlType) {
        case TeleportControls::BButton:
            return bridge->BButton;
        case TeleportControls::ThumbstickDown:
            return HandSide == ControllerHand::Left ? bridge->LeftThumbstick : bridge->RightThumbstick;
        case TeleportControls::None:
            return false;
        case TeleportControls::ThumbstickRotate: {
            const Vector2 axis = handedThumbstickAxis();
            if (std::fabs(axis.x) >= kAimStart || std::fabs(axis.y) >= kAimStart) {
                _reachThumbThreshold = true;
                return true;
            }
            return _reachThumbThreshold && (std::fabs(axis.x) > kAimHold || std::fabs(axis.y) > kAimHold);
        }
    }
    return false;
}

// Not the plain opposite of KeyDownForTeleport: in ThumbstickRotate mode a stick at 0.5 that has
// not reached 0.75 is neither aiming nor released. Without a bridge the control counts as
// released.
bool PlayerTeleport::KeyUpFromTeleport() {
    const InputBridge* bridge = Input();
    switch (ControlType) {
        case TeleportControls::BButton:
            return !bridge || !bridge->BButton;
        case TeleportControls::ThumbstickDown:
            return !bridge || !(HandSide == ControllerHand::Left ? bridge->LeftThumbstick : bridge->RightThumbstick);
        case TeleportControls::None:
            return true;
        case TeleportControls::ThumbstickRotate: {
            const Vector2 axis = handedThumbstickAxis();
            if (std::fabs(axis.x) <= kAimHold && std::fabs(axis.y) <= kAimHold) {
                // Makes the next aim reach 0.75 again before the lower threshold can hold it.
                _reachThumbThreshold = false;
                return true;
            }
            return false;
        }
    }
    return false;
}

}  // namespace Voq
