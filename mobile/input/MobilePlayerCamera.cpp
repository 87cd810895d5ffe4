/*
 * Moves, turns and zooms a camera that hangs under a holder transform. Game state changes and tool
 * grabs or releases start pose tweens, while drags only change a target rotation that OnFrame
 * turns the camera toward. Pose tweens all pass through StartPoseTween, which keeps one alive at a
 * time; until it ends, drags are refused and OnFrame leaves rotation and field of view alone. A
 * finished tween copies the camera's local rotation into the target, so the per-frame turning
 * carries on from the new pose. OnStarted caches the camera transform first, and without it the
 * pose methods return early.
 */
#include "mobile/input/MobilePlayerCamera.h"

#include <algorithm>
#include <cmath>

#include "core/customers/SittingCharacter.h"
#include "core/customers/StandingCharacter.h"
#include "core/scoring/Hair.h"
#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "core/utils/InfiniteLocalSwing.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/routine/Wait.h"
#include "mobile/input/DragInputState.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/ActiveToolHolder.h"

namespace Game::Mobile {

namespace {

using State = GameManager::State;

// Centre of the render bounds of a customer's head hair; false when there is none.
bool HeadHairCenter(const CharacterBase* character, engine::Vector3& center) {
    // The character may be null. On false, center is left unwritten, so callers must test the
    // result before reading it.
    const Hair* hair = character ? character->HeadHair() : nullptr;
    if (!hair) return false;
    center = hair->Bounds().center;
    return true;
}

}  // namespace

MobilePlayerCamera::MobilePlayerCamera() = default;
MobilePlayerCamera::~MobilePlayerCamera() = default;

ActiveToolHolder* MobilePlayerCamera::ToolHolder() const {
    MobileController* c = MobileController::Instance();
    MobilePlayer* p = c ? c->Player() : nullptr;
    return p ? p->ToolHolder() : nullptr;
}

engine::Vector3 MobilePlayerCamera::CamHolderPose() const { return GetTransform()->Position(); }

// Falls back to the holder's position as long as OnStarted has not cached a camera.
engine::Vector3 MobilePlayerCamera::CamWorldPos() const {
    const engine::Transform* t = _cameraTransform.Get();
    return t ? t->Position() : GetTransform()->Position();
}

// The drag state is created late in StartRoutine and only if there are inputs, so until then the
// answer is false.
bool MobilePlayerCamera::DragActive() const { return _dragInputState && _dragInputState->IsInputActive(); }

void MobilePlayerCamera::OnStarted() {
    engine::Camera* camera = cam.Get();
    if (!camera) {
        engine::Log::Warning("MobilePlayerCamera has no camera", this);
        return;
    }
    _cameraTransform = camera->GetTransform();
    // Taken before any tween can move the camera, since SmoothRestorePose uses this pose as its
    // goal.
    _defaultCameraLocalPose = engine::Pose(_cameraTransform->LocalPosition(), _cameraTransform->LocalRotation());
    _targetLocalRotation = _cameraTransform->LocalRotation();
    camera->SetFieldOfView(defaultFov);
    _currentRawFov = camera->FieldOfView();
    StartCoroutine(StartRoutine());
}

engine::Routine MobilePlayerCamera::StartRoutine() {
    // Without the shell (a bare scene) there is nothing to wait for.
    co_await engine::Wait::Until([] { return !GlobalManager::Instance() || GlobalManager::IsReady(); });
    // Subscribing reports later changes only, so the current state is applied by hand right after
    // it.
    if (GameManager* manager = GameManager::Instance()) {
        _stateChanged =
                manager->OnGameStateChanged().SubscribeScoped([this](State s) { ApplyGameState(static_cast<int>(s)); });
        ApplyGameState(static_cast<int>(manager->CurrentState()));
    }
    MobileController* controller = MobileController::Instance();
    if (MobileInputs* inputs = controller ? controller->Inputs() : nullptr) {
        _dragInputState = std::make_unique<DragInputState>(*inputs, false, false);
        _dragInputState->OnDrag().Subscribe([this](engine::Vector2 d) { TryToRotate(d); });
        // A lift is reported even when TryToRotate refused the drag, for example while a tool is
        // held.
        _dragInputState->OnClickEnd().Subscribe([this](const Finger&) { _onRotationFinished.Invoke(); });
    }
    if (ActiveToolHolder* holder = ToolHolder()) {
        _grabTool = holder->OnGrabTool().SubscribeScoped([this] { FocusOnCustomer(); });
        _releaseTool = holder->OnReleaseTool().SubscribeScoped([this] { UnfocusFromCustomer(); });
        // A tool taken before the camera was listening still gets its close-up.
        if (holder->Hold()) FocusOnCustomer();
    }
    _currentZoomMultiplier = 1.0f;
}

void MobilePlayerCamera::StopLobbySwing() {
    if (Game::Utils::InfiniteLocalSwing* swing = lobbyRotator.Get()) swing->Stop(false);
}

// The state comes in as an int so that the header can do without GameManager, whose nested enum
// cannot be forward declared.
void MobilePlayerCamera::ApplyGameState(int state) {
    switch (static_cast<State>(state)) {
        case State::NewCustomer:
            StopLobbySwing();
            SmoothSetNewCustomerPose();
            break;
        case State::Session:
            StopLobbySwing();
            SmoothRestorePose(false);
            break;
        case State::Results:
            StopLobbySwing();
            SmoothSetResultsPose();
            break;
        case State::Lobby:
            // The swing is started by the tween's completion, so it begins from the default pose
            // and not halfway there.
            SmoothRestorePose(true);
            break;
        case State::None:
            StopLobbySwing();
            break;
    }
}

void MobilePlayerCamera::SmoothRestorePose(bool rotateOnComplete) {
    // The holder has to be reset before SmoothLocalPose reads the camera's local pose. In the
    // reverse order the start pose would be relative to the old holder, and the camera would jump
    // on the first tween step.
    ResetHolderPose();
    SmoothLocalPose(_defaultCameraLocalPose, defaultFov, rotateOnComplete);
    _currentRawFov = defaultFov;
}

void MobilePlayerCamera::ResetHolderPose() {
    engine::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    // Read before the holder moves, because the child camera is carried along with it. Writing it
    // back afterwards leaves the view unchanged and only alters the camera's local pose.
    const engine::Pose world(camera->Position(), camera->Rotation());
    GetTransform()->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    camera->SetPositionAndRotation(world.position, world.rotation);
}

void MobilePlayerCamera::SetHolderPos(engine::Vector3 pos) {
    engine::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    // The same save and restore as in ResetHolderPose, here around a move to a world position.
    const engine::Pose world(camera->Position(), camera->Rotation());
    GetTransform()->SetPosition(pos);
    GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    camera->SetPositionAndRotation(world.position, world.rotation);
}

void MobilePlayerCamera::StartPoseTween(engine::Tween tween) {
    // The old tween is killed first, otherwise two tweens would write the camera's pose and field
    // of view in the same frame.
    _changePoseAction.Kill();
    _changePoseAction = tween;
    ++_poseTweensStarted;
}

// Works in world space, so the goal does not depend on where the holder stands. The start pose and
// field of view are captured once, which lets a tween begin from wherever an interrupted one left
// the camera.
void MobilePlayerCamera::SmoothWorldPose(const engine::Pose& toPose, float newFov, float time, engine::Ease ease) {
    engine::Transform* camera = _cameraTransform.Get();
    engine::Camera* c = cam.Get();
    if (!camera || !c) return;
    const engine::Pose from(camera->Position(), camera->Rotation());
    const float fromFov = c->FieldOfView();
    engine::Ref<engine::Transform> t(camera);
    engine::Ref<engine::Camera> cr(c);
    // The callback outlives this call, so it holds Refs and stops writing once the transform or
    // camera is gone.
    auto tween = engine::Tween::Value(0.0f, 1.0f, time, [t, cr, from, toPose, fromFov, newFov](float p) {
        engine::Transform* tr = t.Get();
        engine::Camera* cc = cr.Get();
        if (!tr || !cc) return;
        const float k = std::clamp(p, 0.0f, 1.0f);
        tr->SetPositionAndRotation(from.position + (toPose.position - from.position) * k,
                                   engine::Quaternion::LerpUnclamped(from.rotation, toPose.rotation, p));
        // Going from 60 to 40 degrees, a progress of 0.25 gives 60 - 20 * 0.25 = 55.
        cc->SetFieldOfView(fromFov + (newFov - fromFov) * k);
    });
    tween.SetEase(ease).SetLink(GetGameObject()).OnComplete([this] {
        // Without this, OnFrame would turn the camera back toward the old drag target as soon as
        // the tween ended.
        if (engine::Transform* tr = _cameraTransform.Get()) _targetLocalRotation = tr->LocalRotation();
    });
    StartPoseTween(tween);
}

// The counterpart of SmoothWorldPose in the holder's space, with a fixed 0.2 s. It expects the
// holder to be in its final place already.
void MobilePlayerCamera::SmoothLocalPose(const engine::Pose& toPose, float newFov, bool rotateOnComplete) {
    engine::Transform* camera = _cameraTransform.Get();
    engine::Camera* c = cam.Get();
    if (!camera || !c) return;
    const engine::Pose from(camera->LocalPosition(), camera->LocalRotation());
    const float fromFov = c->FieldOfView();
    engine::Ref<engine::Transform> t(camera);
    engine::Ref<engine::Camera> cr(c);
    auto tween = engine::Tween::Value(0.0f, 1.0f, 0.2f, [t, cr, from, toPose, fromFov, newFov](float p) {
        engine::Transform* tr = t.Get();
        engine::Camera* cc = cr.Get();
        if (!tr || !cc) return;
        const float k = std::clamp(p, 0.0f, 1.0f);
        tr->SetLocalPositionAndRotation(from.position + (toPose.position - from.position) * k,
                                        engine::Quaternion::LerpUnclamped(from.rotation, toPose.rotation, p));
        cc->SetFieldOfView(fromFov + (newFov - fromFov) * k);
    });
    tween.SetEase(engine::Ease::InOutQuad).SetLink(GetGameObject()).OnComplete([this, rotateOnComplete] {
        if (engine::Transform* tr = _cameraTransform.Get()) _targetLocalRotation = tr->LocalRotation();
        if (rotateOnComplete)
            if (Game::Utils::InfiniteLocalSwing* swing = lobbyRotator.Get()) swing->Play();
    });
    StartPoseTween(tween);
}

void MobilePlayerCamera::FocusOnStandingCustomer(const FocusOnCustomerData& data) {
    GameManager* manager = GameManager::Instance();
    engine::Vector3 c;
    // With no manager, character or head hair, the camera keeps its present pose and field of
    // view.
    if (!manager || !HeadHairCenter(manager->GetStandingCharacter(), c)) return;
    // With the default distances, a head centre at (0, 1.6, 0) puts the camera at (0, 1.7, 1.5).
    const engine::Vector3 p =
            c + engine::Vector3::Forward() * data.distFromHeadCenter + engine::Vector3::Up() * data.yOffset;
    const engine::Transform* rot = data.camRotation.Get();
    // Without a configured rotation the camera looks straight from its new position at the head
    // centre.
    const engine::Quaternion r = rot ? rot->Rotation() : engine::Quaternion::LookRotation(c - p);
    SmoothWorldPose(engine::Pose(p, r), data.fov, 0.2f, engine::Ease::InOutQuad);
    // The raw value must match the tween's goal, because OnFrame steers toward raw times
    // multiplier once the tween is over.
    _currentRawFov = data.fov;
}

void MobilePlayerCamera::SmoothSetNewCustomerPose() {
    ResetHolderPose();
    _nextFrameAction.Kill();
    // The zero-delay call looks up the customer and its hair bounds when it fires, not inside the
    // state-change handler.
    _nextFrameAction = engine::Tween::DelayedCall(0.0f, [this] { FocusOnStandingCustomer(newCustomerData); });
    _nextFrameAction.SetLink(GetGameObject());
}

void MobilePlayerCamera::SmoothSetResultsPose() {
    ResetHolderPose();
    // Both standing-customer framings share this action, so a newer request cancels one still
    // pending.
    _nextFrameAction.Kill();
    _nextFrameAction = engine::Tween::DelayedCall(0.0f, [this] { FocusOnStandingCustomer(standingCustomerData); });
    _nextFrameAction.SetLink(GetGameObject());
}

void MobilePlayerCamera::FocusOnCustomer() {
    GameManager* manager = GameManager::Instance();
    engine::Vector3 c;
    if (!manager || !HeadHairCenter(manager->GetSittingCharacter(), c)) return;
    const engine::Vector3 p =
            c + engine::Vector3::Forward() * distFromHeadCenter + engine::Vector3::Up() * yOffsetRelToHeadCenter;
    // The tween aims at the zoom saved by the last UnfocusFromCustomer, for example 40 * 1.5 = 60
    // degrees, while the raw value stays 40. OnFrame then heads for 40 * _currentZoomMultiplier,
    // so the view holds only if SetLastEditModeZoomMultiplier has put the saved multiplier back.
    SmoothWorldPose(engine::Pose(p, engine::Quaternion::LookRotation(c - p, engine::Vector3::Up())),
                    focusCustomerFov * _lastEditModeZoomMultiplier, 0.2f, engine::Ease::InOutQuad);
    _currentRawFov = focusCustomerFov;
}

void MobilePlayerCamera::UnfocusFromCustomer() {
    const GameManager* manager = GameManager::Instance();
    // Outside a session the pose belongs to ApplyGameState; restoring here would override, say,
    // the results framing.
    if (!manager || manager->CurrentState() != State::Session) return;
    // Saved before the reset to 1, or the next close-up would lose the player's zoom.
    _lastEditModeZoomMultiplier = _currentZoomMultiplier;
    _currentZoomMultiplier = 1.0f;
    SmoothRestorePose(false);
}

// Asked by both TryToRotate and OnFrame, so the target and the camera stop turning together and
// neither works against a pose tween or a held tool.
bool MobilePlayerCamera::CanRotate() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->CurrentState() != State::Session || IsChangingPose()) return false;
    if (const ActiveToolHolder* holder = ToolHolder(); holder && holder->Hold()) return false;
    return !MobileController::PickToolTutorialActive();
}

void MobilePlayerCamera::TryToRotate(engine::Vector2 delta) {
    if (!CanRotate()) return;
    const engine::Vector3 e = _targetLocalRotation.EulerAngles();
    // DeltaAngle brings the pitch into -180..180 before clamping: 350 becomes -10, and a drag of
    // 20 units up gives -10 - 6.5 = -16.5. Clamping 350 directly would snap to the upper limit.
    // Yaw has no limit.
    const float pitch = std::clamp(engine::Mathf::DeltaAngle(0.0f, e.x) - delta.y * rotationSpeed, minRotationAngle,
                                   maxRotationAngle);
    const float yaw = e.y + delta.x * rotationSpeed;
    _targetLocalRotation = engine::Quaternion::Euler(pitch, yaw, e.z);
    _onRotated.Invoke();
}

void MobilePlayerCamera::SetZoomMultiplier(float n) {
    // Two straight pieces meet at 0.5, so the slider's middle is exactly 1. With limits 0.5 and 2,
    // an input of 0.25 gives 0.75 and 0.75 gives 1.5; inputs outside 0..1 stop at the limits. A
    // larger multiplier widens the field of view, and OnFrame does the actual change.
    if (n >= 0.5f)
        _currentZoomMultiplier = 1.0f + (maxZoomMultiplier - 1.0f) * std::clamp((n - 0.5f) / 0.5f, 0.0f, 1.0f);
    else
        _currentZoomMultiplier =
                minZoomMultiplier + (1.0f - minZoomMultiplier) * std::clamp(std::max(n, 0.0f) / 0.5f, 0.0f, 1.0f);
}

void MobilePlayerCamera::SetLastEditModeZoomMultiplier() { _currentZoomMultiplier = _lastEditModeZoomMultiplier; }

void MobilePlayerCamera::SmoothLookAt(engine::Vector3 point, float time, engine::Ease ease) {
    engine::Transform* camera = _cameraTransform.Get();
    engine::Camera* c = cam.Get();
    if (!camera || !c) return;
    const engine::Vector3 from = camera->Position();
    // Position and field of view are passed in as they are, so only the rotation changes. The
    // point must differ from the camera's position, since a zero vector has no direction.
    SmoothWorldPose(engine::Pose(from, engine::Quaternion::LookRotation(point - from)), c->FieldOfView(), time, ease);
}

void MobilePlayerCamera::OnFrame() {
    engine::Transform* camera = _cameraTransform.Get();
    engine::Camera* c = cam.Get();
    if (!camera || !c) return;
    const float dt = engine::Time::DeltaTime();
    // The fraction is dt * 20, so at 60 frames a second the camera covers a third of the remaining
    // turn each frame.
    if (CanRotate())
        camera->SetLocalRotation(
                engine::Quaternion::Lerp(camera->LocalRotation(), _targetLocalRotation, dt * syncRotationSpeed));
    // A running pose tween writes the field of view itself.
    if (IsChangingPose()) return;
    const float target = _currentRawFov * _currentZoomMultiplier;
    const float fov = c->FieldOfView();
    if (fov != target) {
        const float step = syncZoomSpeed * dt;
        // Landing exactly on the target once it is within one step keeps the value from hopping
        // back and forth around it.
        c->SetFieldOfView(std::fabs(target - fov) <= step ? target : fov + (target > fov ? step : -step));
    }
}

}  // namespace Game::Mobile
