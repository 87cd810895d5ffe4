#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Game::Mobile {

class MobilePlayerCamera;
class ResultMultiplierPanel;
class ResultStarsPanel;
class UnlockToolScreen;

/// The result screen's continue button: it scales in whenever it is activated.
class ResultContinueButton final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;
    float showTime = 0.25f;
    engine::Ease showEase = engine::Ease::OutBack;

    engine::Button* Button() const { return button.Get(); }
    void SetActive(bool active);
    void OnDestroyed() override { _show.Kill(); }

    ENGINE_FIELDS(ResultContinueButton, button, showTime, showEase)

private:
    engine::Tween _show;
};

/// Orbits the phone camera round the standing customer's head while the result screen shows: drags on the work
/// zone turn a target angle (pitch clamped), which the camera holder follows smoothly.
class CameraResultScreenControls final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> workZone;
    float vertCameraRotationSpeed = -0.25f;  ///< degrees per pixel
    float horCameraRotationSpeed = 0.25f;    ///< degrees per pixel
    float cameraApplyRotationSpeed = 15.0f;  ///< per second
    float cameraMaxUpAngle = 80.0f;
    float cameraMaxDownAngle = -70.0f;

    void OnShow();
    void OnHide() { _controlCamera = false; }
    void TryToRotateCamera(float dx, float dy);
    void UpdateCameraHolderAngle(float deltaTime);
    bool ControlsCamera() const { return _controlCamera; }
    engine::Quaternion TargetAngle() const { return _targetCameraHolderAngle; }

    void OnFrame() override;

    ENGINE_FIELDS(CameraResultScreenControls, workZone, vertCameraRotationSpeed, horCameraRotationSpeed,
                  cameraApplyRotationSpeed, cameraMaxUpAngle, cameraMaxDownAngle)

private:
    engine::Routine PrepareControls();
    void TryToInit();

    engine::Ref<MobilePlayerCamera> _cam;
    engine::Quaternion _targetCameraHolderAngle = engine::Quaternion::Identity();
    bool _controlCamera = false;
    bool _initialized = false;
};

/// The screen over the finished look: the earned stars, the title, the photo and continue buttons, and the camera
/// that orbits the standing customer. Continue leads through the rate-app question and the reward multiplier to the
/// unlock screen; without a multiplier panel the earned stars go straight on to the unlock screen.
class ResultScreen final : public engine::MonoBehaviour {
public:
    engine::Ref<ResultStarsPanel> starsPanel;
    engine::Ref<ResultContinueButton> continueButton;
    engine::Ref<engine::GameObject> takePhotoButton;
    engine::Ref<ResultMultiplierPanel> resultMultiplierPanel;
    engine::Ref<CameraResultScreenControls> cameraControls;
    engine::Ref<engine::GameObject> cameraFrameView;
    engine::Ref<engine::GameObject> betterLookStarView;

    /// The phone UI's unlock screen.
    UnlockToolScreen* GetUnlockToolScreen() const;
    /// Shows the result of a session (called when the session's stars are ready).
    void Show(int stars, int betterLookStars);
    void Hide();
    void SetActive(bool active);
    void DebugShow(int stars, int extraStars);
    /// The continue button's action.
    void OnContinueClick();
    /// The stars of the shown result (with the better-look star).
    int CurrentStarsReward() const { return _currentStarsReward; }

    void OnStarted() override;

    ENGINE_FIELDS(ResultScreen, starsPanel, continueButton, takePhotoButton, resultMultiplierPanel, cameraControls,
                  cameraFrameView, betterLookStarView)

private:
    void ShowMultiplier();
    void Bind();
    engine::ScopedSubscription _beforeStarsTransition;
    int _currentStarsReward = 0;
    bool _bound = false;
    bool _continued = false;
};

}  // namespace Game::Mobile
