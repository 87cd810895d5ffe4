#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "mobile/input/DragInputState.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Pose.h"
#include "engine/routine/Coroutine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Game::Utils {
class InfiniteLocalSwing;
}

namespace Game::Mobile {

class ActiveToolHolder;

/// How the camera frames the standing customer.
struct FocusOnCustomerData {
    engine::Ref<engine::Transform> camRotation;  ///< its world rotation is taken
    float distFromHeadCenter = 1.5f;             ///< metres along the world forward axis from the head centre
    float yOffset = 0.1f;                        ///< metres up
    float fov = 40.0f;                           ///< degrees
    ENGINE_FIELDS(FocusOnCustomerData, camRotation, distFromHeadCenter, yOffset, fov)
};

/// The phone player's camera rig (a holder with the camera as its child): a look-around pose in the session that
/// one-finger drags turn within pitch limits, a close-up of the sitting customer's head while a tool is held,
/// framings of the standing customer on arrival and at the results, and a swinging view in the lobby. Its field of
/// view follows a raw value times the edit-mode zoom multiplier. While a tool is held the active tool controller
/// moves and turns the holder so that the camera orbits the head.
class MobilePlayerCamera final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> cam;
    float rotationSpeed = 0.325f;  ///< degrees per drag unit (1/200 inch)
    float syncRotationSpeed = 20.0f;
    float minRotationAngle = -30.0f;
    float maxRotationAngle = 50.0f;
    float distFromHeadCenter = 0.7f;
    float yOffsetRelToHeadCenter = 0.28f;
    float defaultFov = 60.0f;
    float focusCustomerFov = 40.0f;
    float minZoomMultiplier = 0.5f;
    float maxZoomMultiplier = 2.0f;
    float syncZoomSpeed = 100.0f;  ///< degrees per second
    engine::Ref<Game::Utils::InfiniteLocalSwing> lobbyRotator;
    FocusOnCustomerData newCustomerData;
    FocusOnCustomerData standingCustomerData;

    MobilePlayerCamera();
    ~MobilePlayerCamera() override;

    bool IsChangingPose() const { return _changePoseAction.IsAlive(); }
    ActiveToolHolder* ToolHolder() const;
    engine::Camera* Camera() const { return cam.Get(); }
    engine::Transform* CameraHolder() const { return GetTransform(); }
    engine::Vector3 CamHolderPose() const;
    engine::Vector3 CamWorldPos() const;
    bool DragActive() const;
    float CurrentZoomMultiplier() const { return _currentZoomMultiplier; }
    float CurrentRawFov() const { return _currentRawFov; }
    engine::Quaternion TargetLocalRotation() const { return _targetLocalRotation; }
    engine::Event<>& OnRotated() { return _onRotated; }
    engine::Event<>& OnRotationFinished() { return _onRotationFinished; }
    /// Times a pose tween started (the camera-ready wait of the tool controller watches it).
    int PoseTweensStarted() const { return _poseTweensStarted; }

    void SmoothSetNewCustomerPose();
    void SmoothSetResultsPose();
    /// The holder back to its parent's origin, the camera keeping its world pose.
    void ResetHolderPose();
    /// The holder to pos with no local rotation, the camera keeping its world pose.
    void SetHolderPos(engine::Vector3 pos);
    /// 0 gives the smallest multiplier, 0.5 gives 1, 1 the largest.
    void SetZoomMultiplier(float normalizedValue01);
    void SetLastEditModeZoomMultiplier();
    void SmoothLookAt(engine::Vector3 point, float time, engine::Ease ease);
    /// The session's look-around turn by a drag (ignored when the camera may not rotate).
    void TryToRotate(engine::Vector2 delta);
    /// Session, no pose tween, nothing held, no pick-tool tutorial.
    bool CanRotate() const;

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(MobilePlayerCamera, cam, rotationSpeed, syncRotationSpeed, minRotationAngle, maxRotationAngle,
                  distFromHeadCenter, yOffsetRelToHeadCenter, defaultFov, focusCustomerFov, minZoomMultiplier,
                  maxZoomMultiplier, syncZoomSpeed, lobbyRotator, newCustomerData, standingCustomerData)

private:
    engine::Routine StartRoutine();
    void ApplyGameState(int state);
    void SmoothRestorePose(bool rotateOnComplete);
    void SmoothWorldPose(const engine::Pose& toPose, float newFov, float time, engine::Ease ease);
    void SmoothLocalPose(const engine::Pose& toPose, float newFov, bool rotateOnComplete);
    void StartPoseTween(engine::Tween tween);
    void FocusOnStandingCustomer(const FocusOnCustomerData& data);
    void FocusOnCustomer();
    void UnfocusFromCustomer();
    void StopLobbySwing();

    engine::Ref<engine::Transform> _cameraTransform;
    engine::Tween _changePoseAction;
    engine::Tween _nextFrameAction;
    std::unique_ptr<DragInputState> _dragInputState;
    engine::Pose _defaultCameraLocalPose;
    engine::Quaternion _targetLocalRotation = engine::Quaternion::Identity();
    float _currentRawFov = 60.0f;
    float _currentZoomMultiplier = 1.0f;
    float _lastEditModeZoomMultiplier = 1.0f;
    int _poseTweensStarted = 0;
    engine::Event<> _onRotated, _onRotationFinished;
    engine::ScopedSubscription _stateChanged, _grabTool, _releaseTool;
};

}  // namespace Game::Mobile
