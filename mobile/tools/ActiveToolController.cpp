/*
 * Aims and runs the held tool on the seated customer's head. A virtual sphere around the head
 * carries the aiming point, and its raycast against the head and hair colliders gives the spot
 * where the tool works. A grab collects those colliders and waits for the camera's close-up; after
 * that a held press counts down, turns the tool on and lets drags move it. Lifting the finger
 * stops the work but keeps the tool in hand, while releasing the tool also hides its projection
 * and revives the customer's animation. OnFrame keeps sphere, projection, tool, camera and neck in
 * step with the head.
 */
#include "mobile/tools/ActiveToolController.h"

#include <cmath>
#include <stdexcept>

#include "core/customers/SittingCharacter.h"
#include "core/scoring/Hair.h"
#include "core/session/GameManager.h"
#include "core/session/IRotatablePlatform.h"
#include "core/session/RotatableChair.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/animation/SpringBones.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Wait.h"
#include "mobile/input/DragInputState.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "core/customers/CharacterToolConfig.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/tools/MobileActiveToolProjection.h"
#include "mobile/tools/SphereWalker.h"
#include "mobile/tools/TurnOnTimerView.h"
#include "mobile/tools/WalkingVirtualSphere.h"
#include "mobile/ui/NeckAnimator.h"

namespace Game::Mobile {

namespace {

engine::Vector3 Horizontal(engine::Vector3 v) { return engine::Vector3(v.x, 0.0f, v.z).Normalized(); }

SittingCharacter* Sitting() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetSittingCharacter() : nullptr;
}

bool RaycastPreviewOnTap() {
    const GlobalManager* global = GlobalManager::Instance();
    if (!global || !global->isReady()) return false;
    const auto config = global->RemoteConfig();
    return config && config->ui.editMode.raycastPreviewOnTap;
}

// The chair's turning platform takes the sideways drag (also a zero one).
void TurnChair(RotatableChair* chair, float dx) {
    if (IRotatablePlatform* platform = chair ? chair->RotatablePlatform() : nullptr) platform->Rotate(dx);
}

}  // namespace

ActiveToolController::ActiveToolController() { _activeHairColliders.reserve(2); }
ActiveToolController::~ActiveToolController() = default;

bool ActiveToolController::IsToolGrabbed() const {
    const ActiveToolHolder* h = holder.Get();
    return h && h->Hold();
}

// The collider is set in OnGrab, so before the first grab this returns the world origin.
engine::Vector3 ActiveToolController::HeadCenter() const {
    const engine::MeshCollider* head = _activeHeadCollider.Get();
    return head ? head->GetBounds().center : engine::Vector3::Zero();
}

// The flag changes before the event fires, so listeners already see the new state, and a repeated
// value raises no event.
void ActiveToolController::SetIsTurnedOn(bool on) {
    if (_isTurnedOn == on) return;
    _isTurnedOn = on;
    if (on)
        _onTurnOnTool.Invoke();
    else
        _onTurnOffTool.Invoke();
}

void ActiveToolController::OnStarted() {
    if (ActiveToolHolder* h = holder.Get()) {
        _grab = h->OnGrabTool().SubscribeScoped([this] { OnGrab(); });
        _release = h->OnReleaseTool().SubscribeScoped([this] { OnRelease(); });
    }
    MobileController* controller = MobileController::Instance();
    if (MobileInputs* inputs = controller ? controller->Inputs() : nullptr) {
        _dragInputState = std::make_unique<DragInputState>(*inputs, false, false);
        _dragInputState->OnClickStart().Subscribe([this](const Finger& f) { OnPress(f); });
        _dragInputState->OnDrag().Subscribe([this](engine::Vector2 d) { OnDrag(d); });
        // Lifting the finger cancels a press still waiting to activate as well as a tool already
        // at work, and puts the tool back in its hand-held pose.
        _dragInputState->OnClickEnd().Subscribe([this](const Finger&) { TryToDeactivateTool(true, false); });
    }
    if (WalkingVirtualSphere* sphere = toolVirtualSphere.Get())
        if (SphereWalker* walker = sphere->OnSpherePoint())
            walker->SetTargetPosValidator([this](engine::Vector3 p) { return ValidateSpherePointPos(p); });
}

void ActiveToolController::SetCustomerAnimation(bool enabled) {
    SittingCharacter* customer = Sitting();
    if (!customer) return;
    if (engine::Animator* animator = customer->GetAnimator()) animator->SetEnabled(enabled);
}

void ActiveToolController::SetCustomerHeadSpringBones(bool enabled) {
    SittingCharacter* customer = Sitting();
    ISpringBonesController* feeder = customer ? customer->HeadSpringBones() : nullptr;
    if (engine::SpringBones* bones = feeder ? feeder->GetSpringBones() : nullptr) bones->SetEnabled(enabled);
}

// The colliders belong to the customer seated at this moment and stay cached until the next grab.
// Hair renderers without a mesh collider are left out, so the tool cannot land on them.
void ActiveToolController::OnGrab() {
    SittingCharacter* customer = Sitting();
    Hair* hair = customer ? customer->HeadHair() : nullptr;
    _activeHeadCollider = hair ? hair->PaintColliderConvex() : nullptr;
    _activeHairColliders.clear();
    if (_activeHeadCollider) _activeHairColliders.push_back(_activeHeadCollider);
    if (hair)
        for (engine::Renderer* r : hair->SameMaterialRenderers())
            if (auto* c = r ? r->GetGameObject()->GetComponent<engine::MeshCollider>() : nullptr)
                _activeHairColliders.emplace_back(c);
    if (_cameraReadyRoutine.IsRunning()) StopCoroutine(_cameraReadyRoutine);
    _cameraReadyRoutine = StartCoroutine(CameraReadyRoutine());
    // OnRelease switches both back on whatever these flags say.
    if (disableAnimator) SetCustomerAnimation(false);
    if (disableSpringBones) SetCustomerHeadSpringBones(false);
}

engine::Routine ActiveToolController::CameraReadyRoutine() {
    MobilePlayerCamera* camera = cam.Get();
    if (camera) {
        // The close-up the camera starts on the same grab; bounded, so a camera that never starts one (it was not
        // listening yet, or there is no customer to close in on) cannot leave the tool dead.
        const int started = camera->PoseTweensStarted();
        const float deadline = engine::Time::Now() + cameraReadyTimeout;
        // The counter catches a close-up that starts and ends between two checks, which
        // IsChangingPose alone would miss.
        co_await engine::Wait::Until([camera, started, deadline] {
            return camera->IsChangingPose() || camera->PoseTweensStarted() != started ||
                   engine::Time::Now() >= deadline;
        });
        // Waits for the close-up to end, but at most one second past the first deadline. With a
        // timeout of 2 and a grab at time 10, the first wait gives up at 12 and this one at 13.
        co_await engine::Wait::Until(
                [camera, deadline] { return !camera->IsChangingPose() || engine::Time::Now() >= deadline + 1.0f; });
    }
    // The tool may have been put down during the waits. This check also proves that the holder
    // exists, which the unchecked use of it below relies on.
    if (!IsToolGrabbed()) co_return;
    const engine::Vector3 center = HeadCenter();
    if (WalkingVirtualSphere* sphere = toolVirtualSphere.Get()) sphere->SetCenter(center);
    _targetCameraHolderPos = center;
    if (camera) camera->SetHolderPos(center);
    // Asked for after the sphere and the camera holder have been placed, since the answer depends
    // on the sphere's center and the camera's position.
    if (WalkingVirtualSphere* sphere = toolVirtualSphere.Get())
        sphere->SetClosestPoint(camera ? camera->CamWorldPos() : center + engine::Vector3::Forward());
    if (MobileActiveTool* tool = holder->ActiveTool())
        if (MobileActiveToolProjection* projection = tool->Projection()) projection->SetActive(true);
    // From here on a held press may activate the tool and OnFrame steers the camera holder.
    _isCameraReady = true;
    _targetCameraHolderAngle = engine::Quaternion::Identity();
}

// A press has to last holdDelayBeforeTurnOn before the countdown starts. Readiness is tested when
// that delay ends, not at the touch, so a press made during the close-up still works if the camera
// is ready by then.
void ActiveToolController::OnPress(const Finger& finger) {
    _scheduledToolActivation.Kill();
    _scheduledToolActivation = engine::Tween::DelayedCall(holdDelayBeforeTurnOn, [this] {
        if (!_isCameraReady || !IsToolGrabbed()) return;
        _isToolWorking = true;
        StartTurnOnTimer(turnOnDelay, true);
    });
    _scheduledToolActivation.SetLink(GetGameObject());
    if (!RaycastPreviewOnTap()) return;
    MobilePlayerCamera* camera = cam.Get();
    engine::Camera* c = camera ? camera->Camera() : nullptr;
    WalkingVirtualSphere* sphere = toolVirtualSphere.Get();
    if (!c || !sphere) return;
    engine::RaycastHit hit;
    const engine::Ray ray =
            c->ScreenPointToRay(engine::Vector3(finger.screenPosition.x, finger.screenPosition.y, 0.0f));
    // A ray that misses within 10 units leaves the aiming point where it was.
    if (engine::Physics::Raycast(ray, hit, 10.0f, headHairMask)) sphere->SetClosestPoint(hit.point);
}

// Cancels just the wait after a press; a countdown already running or a working tool carries on.
void ActiveToolController::InterruptActivation() { _scheduledToolActivation.Kill(); }

void ActiveToolController::StopTurnOnTimer() {
    _turnOnTimer.Kill();
    if (TurnOnTimerView* view = turnOnTimerView.Get()) view->SetActive(false);
}

// Serves both the first activation, where the tool travels to the head during the countdown, and
// the repeats of a continuous tool, which is already there. The old countdown is stopped before
// the tool check, so it ends even when no tool is held.
void ActiveToolController::StartTurnOnTimer(float duration, bool moveToolToWorkPoint) {
    StopTurnOnTimer();
    ActiveToolHolder* h = holder.Get();
    MobileActiveTool* tool = h ? h->ActiveTool() : nullptr;
    if (!tool) return;
    TurnOnTimerView* view = turnOnTimerView.Get();
    if (view) {
        view->SetActive(true);
        if (tool->Projection() && cam) view->MoveToProjectionPoint(*tool->Projection(), *cam);
    }
    // Read once, because every step blends from this pose; reading it again while the tool moves
    // would compound the motion.
    const engine::Pose fromPose = h->ToolWorldPose();
    _turnOnTimer = engine::Tween::Value(0.0f, 1.0f, duration, [this, fromPose, moveToolToWorkPoint](float t) {
        ActiveToolHolder* hh = holder.Get();
        MobileActiveTool* active = hh ? hh->ActiveTool() : nullptr;
        if (!active) return;
        TurnOnTimerView* v = turnOnTimerView.Get();
        if (v) {
            if (active->Projection() && cam) v->MoveToProjectionPoint(*active->Projection(), *cam);
            v->SetTime(t);
        }
        if (!moveToolToWorkPoint) return;
        // The timer view shows linear time, while the tool's travel gets its own easing of the
        // same t.
        const float e = engine::Easing::Evaluate(moveToolToHeadEase, t);
        engine::RaycastHit hit;
        WalkingVirtualSphere* sphere = toolVirtualSphere.Get();
        // The target is cast anew at each step, so the tool heads for the current spot even if a
        // drag moves the aiming point during the countdown.
        if (!sphere || !sphere->TryToRaycastCollider(_activeHairColliders, hit)) return;
        // The negated normal makes the tool face into the surface.
        hh->SmoothMoveToInteractionPoint(fromPose,
                                         engine::Pose(hit.point, engine::Quaternion::LookRotation(-hit.normal)), e);
    });
    _turnOnTimer.SetEase(engine::Ease::Linear).SetLink(GetGameObject()).OnComplete([this] { TurnOn(); });
}

void ActiveToolController::TurnOn() {
    ActiveToolHolder* h = holder.Get();
    MobileActiveTool* tool = h ? h->ActiveTool() : nullptr;
    if (!tool) return;
    // On repeats of a continuous tool the flag is already set, so no event is raised, but the
    // tool's OnTurnOn still runs for each activation.
    SetIsTurnedOn(true);
    tool->OnTurnOn();
    UpdateWorkingPose(true);
    // Started after completion returns: the next countdown must not be killed with this finished one.
    if (tool->ContinuousActivations()) {
        const float delay = tool->ContinuousActivationDelay();
        engine::Tween next = engine::Tween::DelayedCall(0.0f, [this, delay] {
            if (_isToolWorking && _isTurnedOn) StartTurnOnTimer(delay, false);
        });
        next.SetLink(GetGameObject());
        // Kept in the timer member so that StopTurnOnTimer also cancels a restart that is queued
        // but has not run.
        _turnOnTimer = next;
    }
}

// The first call in a frame wins and its instant flag decides. A drag handled before OnFrame
// therefore moves the tool with instant false, and OnFrame's instant update is skipped for that
// frame.
void ActiveToolController::UpdateWorkingPose(bool instant) {
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == _lastUpdateWorkPoseFrame) return;
    _lastUpdateWorkPoseFrame = frame;
    WalkingVirtualSphere* sphere = toolVirtualSphere.Get();
    ActiveToolHolder* h = holder.Get();
    engine::RaycastHit hit;
    if (sphere && h && sphere->TryToRaycastCollider(_activeHairColliders, hit))
        h->MoveToInteractionPoint(hit.point, hit.normal, instant, engine::Time::DeltaTime());
}

void ActiveToolController::OnDrag(engine::Vector2 delta) {
    if (!_isToolWorking) return;
    if (WalkingVirtualSphere* sphere = toolVirtualSphere.Get()) sphere->RotateOnSphere(-delta.x, delta.y, true);
    // Before the tool is on, the countdown moves it, so a drag then changes just the aiming point.
    if (_isTurnedOn) UpdateWorkingPose(false);
}

void ActiveToolController::TryToDeactivateTool(bool manageParent, bool /*force*/) {
    // Killed before the check below, because a press that is still waiting has not set
    // _isToolWorking yet.
    _scheduledToolActivation.Kill();
    if (!_isToolWorking) return;
    _isToolWorking = false;
    SetIsTurnedOn(false);
    ActiveToolHolder* h = holder.Get();
    if (manageParent && h) h->RestoreHandHeldPose();
    // Work begins with the countdown, so the tool gets OnTurnOff even if it never came on; the
    // turn-off event is not raised in that case.
    if (MobileActiveTool* tool = h ? h->ActiveTool() : nullptr) tool->OnTurnOff();
    StopTurnOnTimer();
}

// The tool is leaving the hand, so its hand-held pose is not restored. The projection can be
// hidden here only if the holder still reports its tool while this event fires.
void ActiveToolController::OnRelease() {
    TryToDeactivateTool(false, true);
    if (_cameraReadyRoutine.IsRunning()) StopCoroutine(_cameraReadyRoutine);
    if (ActiveToolHolder* h = holder.Get())
        if (MobileActiveTool* tool = h->ActiveTool())
            if (MobileActiveToolProjection* projection = tool->Projection()) projection->SetActive(false);
    _isCameraReady = false;
    SetCustomerAnimation(true);
    SetCustomerHeadSpringBones(true);
}

// The offset grows linearly from 0 at level pitch to its full size at 90 degrees either way.
// DeltaAngle folds the angle to a signed one: 45 gives half of cameraMaxUpOffset, and 315 becomes
// -45 and gives half of cameraMaxDownOffset. Below -90 the down offset grows no further.
float ActiveToolController::DefineCameraHolderCenterOffset() const {
    const float p = engine::Mathf::DeltaAngle(0.0f, _targetCameraHolderAngle.EulerAngles().x);
    if (p > 0.0f) return cameraMaxUpOffset * p / 90.0f;
    return cameraMaxDownOffset * (1.0f - std::max(p + 90.0f, 0.0f) / 90.0f);
}

bool ActiveToolController::ValidateSpherePointPos(engine::Vector3 position) const {
#ifndef NDEBUG
    if (debugToolLimits) throw std::logic_error("This debug code should work only in editor.");
#endif
    const WalkingVirtualSphere* sphere = toolVirtualSphere.Get();
    if (!sphere) return true;
    // Points from the tested position towards the center, so a position on the up side of the head
    // gives a negative dot product below and passes.
    const engine::Vector3 v = (sphere->Center() - position).Normalized();
    const SittingCharacter* customer = Sitting();
    const CharacterToolConfig* config =
            customer ? customer->GetGameObject()->GetComponentInChildren<CharacterToolConfig>(true) : nullptr;
    const engine::Transform* head = _activeHeadCollider ? _activeHeadCollider->GetTransform() : nullptr;
    const NeckAnimator* neck = Neck();
    const engine::Vector3 neckForward =
            neck ? neck->ForwardOnHorizontalPlane()
                 : Horizontal(customer ? customer->GetTransform()->Forward() : engine::Vector3::Forward());
    // Is 1 for a position straight in front of the neck's forward direction and -1 for one
    // straight behind it, which lets the config set a different limit for each side.
    const float facing = -engine::Vector3::Dot(Horizontal(v), neckForward);
    // Without a config the limit of 0.99 rejects just the positions within about 8 degrees of the
    // direction opposite to up.
    const float limit = config ? config->SpherePointToToolDotLimit().Evaluate(facing) : 0.99f;
    const bool forwardIsUp = config ? config->UseForwardHeadDirAsUp() : true;
    // The config chooses which axis of the head counts as up; without a head collider the world
    // axes stand in.
    const engine::Vector3 up = head ? (forwardIsUp ? head->Forward() : head->Up())
                                    : (forwardIsUp ? engine::Vector3::Forward() : engine::Vector3::Up());
    return engine::Vector3::Dot(v, up) <= limit;
}

void ActiveToolController::UpdateProjection() {
    ActiveToolHolder* h = holder.Get();
    MobileActiveTool* tool = h ? h->ActiveTool() : nullptr;
    WalkingVirtualSphere* sphere = toolVirtualSphere.Get();
    if (!tool || !sphere) return;
    engine::RaycastHit hit;
    // The projection faces out along the normal, opposite to the tool. When the cast misses, it
    // keeps its last place.
    if (MobileActiveToolProjection* projection = tool->Projection())
        if (sphere->TryToRaycastCollider(_activeHairColliders, hit))
            projection->MoveToPoint(hit.point, engine::Quaternion::LookRotation(hit.normal));
    const SphereWalker* walker = sphere->OnSpherePoint();
    // The limit depends on the head and neck, so a point can become invalid without being moved.
    // It is then turned a little each frame for as long as it fails, instead of jumping.
    if (walker && !ValidateSpherePointPos(walker->CurrentPosition()))
        sphere->RotateOnSphere(0.0f, applyToolLimitsSpeed * engine::Time::DeltaTime(), false);
}

NeckAnimator* ActiveToolController::Neck() const {
    SittingCharacter* customer = Sitting();
    return customer ? customer->GetGameObject()->GetComponentInChildren<NeckAnimator>(true) : nullptr;
}

void ActiveToolController::UpdateNeckAngle() {
    MobilePlayerCamera* camera = cam.Get();
    NeckAnimator* neck = Neck();
    if (!camera || !neck) return;
    const engine::Transform* h = camera->CameraHolder();
    // A pitch of 330 becomes -30, so the curve is read on a signed range that is continuous
    // through level.
    const float pitch = engine::Mathf::DeltaAngle(0.0f, h->LocalEulerAngles().x);
    const float a = cameraHolderToNeckRot.Evaluate(pitch);
    // Is 1 when the camera holder's forward opposes the neck's and -1 when both point the same
    // way. The second curve uses it to scale the neck's bend by the side it is seen from.
    const float facing = -engine::Vector3::Dot(Horizontal(h->Forward()), neck->ForwardOnHorizontalPlane());
    neck->ApplyOffset(a * cameraHolderToNeckRotMult.Evaluate(facing), engine::Time::DeltaTime());
}

void ActiveToolController::OnFrame() {
    WalkingVirtualSphere* sphere = toolVirtualSphere.Get();
    // Done first, so that the projection and the tool pose below are cast from the head's current
    // place.
    if (_isToolWorking && sphere) sphere->SetCenter(HeadCenter());
    if (IsToolGrabbed()) UpdateProjection();
    if (_isTurnedOn) UpdateWorkingPose(true);
    if (_isCameraReady) {
        const float dt = engine::Time::DeltaTime();
        _targetCameraHolderPos = HeadCenter() + engine::Vector3::Up() * DefineCameraHolderCenterOffset();
        if (MobilePlayerCamera* camera = cam.Get()) {
            engine::Transform* h = camera->CameraHolder();
            h->SetPosition(
                    engine::Vector3::MoveTowards(h->Position(), _targetCameraHolderPos, cameraApplyPosSpeed * dt));
            // The position moves at a fixed speed and stops on its target, while this covers a
            // share of the remaining angle: a speed of 5 at 0.02 seconds turns 10 percent of it
            // per frame.
            h->SetLocalRotation(engine::Quaternion::Lerp(h->LocalRotation(), _targetCameraHolderAngle,
                                                         cameraApplyRotationSpeed * dt));
        }
    }
    // Runs after the holder has moved, so the neck answers to this frame's pitch.
    if (IsToolGrabbed() && _isCameraReady) UpdateNeckAngle();
}

// A sideways drag turns the chair, a vertical one tilts the camera holder's target; OnFrame then
// eases the holder towards it.
void ActiveToolController::TryToRotateCamera(float dx, float dy, RotatableChair* chair) {
    if (dx == 0.0f && dy == 0.0f) return;
    TurnChair(chair, dx);
    float pitch = _targetCameraHolderAngle.EulerAngles().x + cameraRotationSpeed * dy;
    // Euler angles may read back as 0 to 360. A stored -10 returns as 350, and adding 5 gives 355,
    // folded to -5; without the fold the clamp would throw it to the upper limit.
    if (pitch >= 180.0f) pitch -= 360.0f;
    pitch = std::clamp(pitch, cameraMaxDownAngle, cameraMaxUpAngle);
    const engine::Vector3 e = _targetCameraHolderAngle.EulerAngles();
    _targetCameraHolderAngle = engine::Quaternion::Euler(pitch, e.y, e.z);
    // While the tool works, its aiming point belongs to OnDrag.
    if (_isToolWorking) return;
    WalkingVirtualSphere* sphere = toolVirtualSphere.Get();
    MobilePlayerCamera* camera = cam.Get();
    if (!sphere || !camera) return;
    sphere->SetCenter(HeadCenter());
    // The aiming point follows the view by an amount that grows with the drag: dx 3 and dy -4 give
    // 7 times centerPreviewSpeed.
    sphere->SmoothMoveToClosestPoint(camera->CamWorldPos(), (std::fabs(dx) + std::fabs(dy)) * centerPreviewSpeed);
}

}  // namespace Game::Mobile
