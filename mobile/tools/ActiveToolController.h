#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "mobile/input/DragInputState.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Coroutine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class MeshCollider;
}

namespace Game {
class RotatableChair;
}

namespace Game::Mobile {

class ActiveToolHolder;
class NeckAnimator;

class MobilePlayerCamera;
class TurnOnTimerView;
class WalkingVirtualSphere;
struct Finger;

/// Decides where the held tool is and when it works: once the camera has closed in, the camera holder sits on the
/// head's centre and the tool's target point on the virtual sphere round the head; a finger held 0.2 s starts a
/// 0.6 s countdown while the tool glides onto the hair, then the tool turns on; drags move the point and the tool
/// follows the hair; lifting the finger turns it off and puts it back in the hand-held pose.
class ActiveToolController final : public engine::MonoBehaviour {
public:
    engine::Ref<ActiveToolHolder> holder;
    engine::Ref<MobilePlayerCamera> cam;
    engine::Ref<WalkingVirtualSphere> toolVirtualSphere;
    int headHairMask = 1 << 11;                    ///< layers of the hair colliders a tap preview hits (the hair layer)
    engine::Ref<TurnOnTimerView> turnOnTimerView;  ///< the HUD's countdown view (optional)

    float holdDelayBeforeTurnOn = 0.2f;
    float turnOnDelay = 0.6f;
    engine::Ease moveToolToHeadEase = engine::Ease::InOutQuint;
    float cameraRotationSpeed = -0.25f;
    float cameraApplyRotationSpeed = 15.0f;
    float cameraMaxUpAngle = 80.0f;
    float cameraMaxDownAngle = -70.0f;
    float centerPreviewSpeed = 0.005f;
    engine::AnimationCurve cameraHolderToNeckRot = engine::AnimationCurve::Linear(-90.0f, 0.0f, 90.0f, 0.0f);
    engine::AnimationCurve cameraHolderToNeckRotMult = engine::AnimationCurve::Linear(-1.0f, 1.0f, 1.0f, 1.0f);
    float cameraApplyPosSpeed = 1.0f;
    float cameraMaxUpOffset = -0.1f;
    float cameraMaxDownOffset = 0.15f;
    float applyToolLimitsSpeed = 300.0f;
    bool debugToolLimits = false;  ///< diagnosis in debug builds only; ignored in release builds
    bool disableAnimator = true;
    bool disableSpringBones = false;
    /// Longest wait for the camera's close-up after a grab, seconds of game time (a close-up that never starts or
    /// never ends must not leave the tool dead).
    float cameraReadyTimeout = 1.0f;

    ActiveToolController();
    ~ActiveToolController() override;

    bool IsToolGrabbed() const;
    ActiveToolHolder* ToolHolder() const { return holder.Get(); }
    /// Centre of the head collider's bounds (the sphere's centre while working).
    engine::Vector3 HeadCenter() const;
    bool IsTurnedOn() const { return _isTurnedOn; }
    bool IsCameraReady() const { return _isCameraReady; }
    bool IsToolWorking() const { return _isToolWorking; }
    engine::Quaternion TargetCameraHolderAngle() const { return _targetCameraHolderAngle; }
    engine::Event<>& OnTurnOnTool() { return _onTurnOnTool; }
    engine::Event<>& OnTurnOffTool() { return _onTurnOffTool; }

    /// Edit-mode drag already reduced to its dominant axis: turns the chair by dx, pitches the holder by dy.
    void TryToRotateCamera(float dx, float dy, RotatableChair* chair);
    /// Cancels a pending hold delay (a pinch starts).
    void InterruptActivation();
    /// Whether the sphere point may be at position (the customer's tool limits).
    bool ValidateSpherePointPos(engine::Vector3 position) const;
    /// Vertical offset of the holder centre for the target pitch.
    float DefineCameraHolderCenterOffset() const;
    void TryToDeactivateTool(bool manageParent, bool force);

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(ActiveToolController, holder, cam, toolVirtualSphere, headHairMask, turnOnTimerView,
                  holdDelayBeforeTurnOn, turnOnDelay, moveToolToHeadEase, cameraRotationSpeed, cameraApplyRotationSpeed,
                  cameraMaxUpAngle, cameraMaxDownAngle, centerPreviewSpeed, cameraApplyPosSpeed, cameraMaxUpOffset,
                  cameraMaxDownOffset, applyToolLimitsSpeed, debugToolLimits, disableAnimator, disableSpringBones,
                  cameraReadyTimeout)

private:
    void SetIsTurnedOn(bool on);
    void OnGrab();
    void OnRelease();
    void OnPress(const Finger& finger);
    void OnDrag(engine::Vector2 delta);
    engine::Routine CameraReadyRoutine();
    void StartTurnOnTimer(float duration, bool moveToolToWorkPoint);
    void StopTurnOnTimer();
    void TurnOn();
    void UpdateWorkingPose(bool instant);
    void UpdateProjection();
    void UpdateNeckAngle();
    NeckAnimator* Neck() const;
    void SetCustomerAnimation(bool enabled);
    /// The spring bones of the seated customer's head feeder on or off (nothing without them).
    void SetCustomerHeadSpringBones(bool enabled);

    engine::Ref<engine::MeshCollider> _activeHeadCollider;
    std::vector<engine::Ref<engine::MeshCollider>> _activeHairColliders;
    bool _isCameraReady = false;
    engine::Quaternion _targetCameraHolderAngle = engine::Quaternion::Identity();
    engine::Vector3 _targetCameraHolderPos;
    bool _isToolWorking = false;
    engine::Tween _turnOnTimer;
    bool _isTurnedOn = false;
    std::int64_t _lastUpdateWorkPoseFrame = -1;
    std::unique_ptr<DragInputState> _dragInputState;
    engine::Tween _scheduledToolActivation;
    engine::Coroutine _cameraReadyRoutine;
    engine::Event<> _onTurnOnTool, _onTurnOffTool;
    engine::ScopedSubscription _grab, _release;
};

}  // namespace Game::Mobile
