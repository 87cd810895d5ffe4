/*
 * Runs the result of a session from the first view of the stars to the unlock screen. Show resets
 * the parts, stores the total reward and hands it to the multiplier panel, then starts the camera
 * controls and the stars panel. A click on continue passes once through the optional rate-app
 * question to ShowMultiplier, which opens the multiplier panel or, without one, sends the earned
 * stars on itself. Meanwhile the camera controls wait for the camera to settle; after that drags
 * only change a target rotation, and the frame update eases the holder towards it.
 */
#include "mobile/ui/ResultScreen.h"

#include "core/customers/StandingCharacter.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/progression/UnlockToolScreen.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/RateAppPopup.h"
#include "mobile/ui/ResultMultiplierPanel.h"
#include "mobile/ui/ResultStarsPanel.h"
#include "mobile/ui/StarsTransitionController.h"
#include "mobile/ui/UiTweens.h"

namespace Game::Mobile {

void ResultContinueButton::SetActive(bool active) {
    GetGameObject()->SetActive(active);
    if (!active) return;
    // A scale-in still running from an earlier activation is killed first, so two tweens do not
    // write the same scale.
    _show.Kill();
    _show = ScaleTween(GetTransform(), 0.0f, 1.0f, showTime, showEase);
}

// Runs its body once, so showing the screen again does not add a second drag listener, which would
// double the rotation per drag. The camera is looked up in that single pass too; with no
// controller or player _cam stays empty and PrepareControls ends without taking control.
void CameraResultScreenControls::TryToInit() {
    if (_initialized) return;
    _initialized = true;
    if (MobileController* controller = MobileController::Instance())
        if (MobilePlayer* player = controller->Player()) _cam = player->Cam();
    if (engine::RectTransform* zone = workZone.Get()) {
        engine::GameObject* go = zone->GetGameObject();
        auto* trigger = go->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
        // The listener stays on the work zone and may outlive this component, so it holds a Ref
        // and checks it. It is not removed on hide either; _controlCamera makes it ignore drags
        // then.
        engine::Ref<CameraResultScreenControls> self(this);
        trigger->AddListener(engine::EventTriggerType::Drag, [self](engine::BaseEventData* data) {
            auto* pointer = dynamic_cast<engine::PointerEventData*>(data);
            CameraResultScreenControls* c = self.Get();
            if (c && pointer && c->_controlCamera) c->TryToRotateCamera(pointer->delta.x, pointer->delta.y);
        });
    }
}

void CameraResultScreenControls::OnShow() { StartCoroutine(PrepareControls()); }

engine::Routine CameraResultScreenControls::PrepareControls() {
    TryToInit();
    // A pose change that begins within these two frames is still caught by the wait below.
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::Until([this] {
        const MobilePlayerCamera* cam = _cam.Get();
        // A missing camera ends the wait instead of holding the routine for ever; the check after
        // it then leaves.
        return !cam || !cam->IsChangingPose();
    });
    GameManager* manager = GameManager::Instance();
    MobilePlayerCamera* cam = _cam.Get();
    // The waits may have taken a while, so the state is checked again: if the session has left the
    // results, the camera is not taken over.
    if (!manager || !cam || manager->CurrentState() != GameManager::State::Results) co_return;
    // The holder moves to the head so that turning it orbits the customer. Without a standing
    // character or a head it stays where it is, and control still starts.
    if (StandingCharacter* standing = manager->GetStandingCharacter())
        if (engine::Transform* head = standing->NotAnimatedHeadCenter()) cam->SetHolderPos(head->Position());
    // The target is reset before control is switched on, so the holder eases to its neutral
    // rotation rather than to the angle left by the previous result.
    _targetCameraHolderAngle = engine::Quaternion::Identity();
    _controlCamera = true;
}

// Adds a drag in pixels to the target angle; the camera itself moves later, in
// UpdateCameraHolderAngle. Yaw is unlimited and pitch is clamped. With the default limits of -70
// and 80 the pitch also stays short of 90 degrees, where Euler angles no longer separate yaw from
// roll.
void CameraResultScreenControls::TryToRotateCamera(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f) return;
    engine::Vector3 e = _targetCameraHolderAngle.EulerAngles();  // each in [0, 360)
    float pitch = e.x + vertCameraRotationSpeed * dy;
    // Brings the pitch into a signed range before the clamp. From a pitch of -5, read back as 355,
    // a drag of dy = 20 at -0.25 gives 350, which becomes -10. Unwrapped, 350 would be clamped to
    // 80 and the camera would jump to the other limit.
    if (pitch >= 180.0f) pitch -= 360.0f;
    pitch = engine::Mathf::Clamp(pitch, cameraMaxDownAngle, cameraMaxUpAngle);
    const float yaw = e.y + horCameraRotationSpeed * dx;
    _targetCameraHolderAngle = engine::Quaternion::Euler(pitch, yaw, e.z);
}

void CameraResultScreenControls::UpdateCameraHolderAngle(float deltaTime) {
    MobilePlayerCamera* cam = _cam.Get();
    if (!cam) return;
    engine::Transform* holder = cam->CameraHolder();
    // The share of the remaining turn made in this frame: at 60 frames per second 15 / 60 = 0.25.
    // Frames of 1/15 second or longer reach 1 and land on the target without overshooting.
    const float t = engine::Mathf::Clamp01(cameraApplyRotationSpeed * deltaTime);
    holder->SetLocalRotation(engine::Quaternion::Lerp(holder->LocalRotation(), _targetCameraHolderAngle, t));
}

void CameraResultScreenControls::OnFrame() {
    if (_controlCamera) UpdateCameraHolderAngle(engine::Time::DeltaTime());
}

UnlockToolScreen* ResultScreen::GetUnlockToolScreen() const {
    MobileUI* ui = MobileUI::Instance();
    return ui ? ui->UnlockScreen() : nullptr;
}

void ResultScreen::OnStarted() { Bind(); }

// Called from both OnStarted and Show, so the button works whichever comes first. The flag keeps
// the listener single.
void ResultScreen::Bind() {
    if (_bound) return;
    _bound = true;
    engine::Ref<ResultScreen> self(this);
    if (ResultContinueButton* c = continueButton.Get())
        if (engine::Button* b = c->Button())
            b->OnClick().AddListener([self] {
                if (ResultScreen* s = self.Get()) s->OnContinueClick();
            });
}

void ResultScreen::Show(int stars, int betterLookStars) {
    Bind();
    _continued = false;
    if (engine::GameObject* photo = takePhotoButton.Get()) photo->SetActive(true);
    if (ResultContinueButton* c = continueButton.Get()) c->SetActive(true);
    // The title is activated before the stars panel picks its text at the end of Show. That works
    // because the title stays collapsed for its delay, so the earlier text is not seen.
    if (ResultStarsPanel* panel = starsPanel.Get()) panel->SetTitleActive(true);
    if (engine::GameObject* frame = cameraFrameView.Get()) frame->SetActive(true);
    if (ResultMultiplierPanel* multiplier = resultMultiplierPanel.Get()) multiplier->SetActive(false);
    if (engine::GameObject* better = betterLookStarView.Get()) better->SetActive(betterLookStars > 0);
    // The total goes to the multiplier and the unlock screen, while the stars panel gets the two
    // parts separately: 2 stars and 1 better-look star make a reward of 3, but the title is still
    // the one for 2.
    _currentStarsReward = stars + betterLookStars;
    if (ResultMultiplierPanel* multiplier = resultMultiplierPanel.Get()) {
        multiplier->CurrentStarsReward = _currentStarsReward;
        // Clears the bonus of an earlier result, so it cannot be carried into this one.
        multiplier->CurrentExtraStarsReward = 0;
    }
    SetActive(true);
    if (CameraResultScreenControls* camera = cameraControls.Get()) camera->OnShow();
    if (MobileUI* ui = MobileUI::Instance())
        if (StarsTransitionController* transition = ui->StarsTransition()) transition->Cleanup();
    if (ResultStarsPanel* panel = starsPanel.Get()) panel->Show(stars, betterLookStars);
}

void ResultScreen::OnContinueClick() {
    if (_continued) return;  // a second tap on the scaling button
    _continued = true;
    HudServices::PlayClick(true);
    if (engine::GameObject* photo = takePhotoButton.Get()) photo->SetActive(false);
    if (ResultContinueButton* c = continueButton.Get()) c->SetActive(false);
    if (engine::GameObject* frame = cameraFrameView.Get()) frame->SetActive(false);
    // The rate-app question comes first when the game asks it; then the reward multiplier.
    engine::Ref<ResultScreen> self(this);
    // The rate-app controller may call this after the popup closes, when the screen could be gone,
    // hence the Ref.
    auto next = [self] {
        if (ResultScreen* s = self.Get()) s->ShowMultiplier();
    };
    if (RateAppController* rate = RateAppController::Instance())
        rate->TryToShowRateApp(next);
    else
        next();
}

void ResultScreen::ShowMultiplier() {
    if (ResultStarsPanel* panel = starsPanel.Get()) panel->SetTitleActive(false);
    if (ResultMultiplierPanel* multiplier = resultMultiplierPanel.Get()) {
        multiplier->Show();
        return;
    }
    // Without a multiplier the earned stars gather and go on to the unlock screen at once.
    if (ResultStarsPanel* panel = starsPanel.Get()) panel->PrepareActiveStarsToTransition();
    // Comes after the earned stars were handed to the transition, so that they are among the stars
    // it moves.
    if (MobileUI* ui = MobileUI::Instance())
        if (StarsTransitionController* transition = ui->StarsTransition()) transition->MoveToIntermediatePoints();
    if (UnlockToolScreen* unlock = GetUnlockToolScreen()) unlock->Show(_currentStarsReward, 0);
}

void ResultScreen::Hide() {
    SetActive(false);
    if (UnlockToolScreen* unlock = GetUnlockToolScreen()) unlock->SetActive(false, true);
    if (CameraResultScreenControls* camera = cameraControls.Get()) camera->OnHide();
}

void ResultScreen::SetActive(bool active) { GetGameObject()->SetActive(active); }

// Deactivates the screen first, so that Show activates it afresh even when a result is already on
// view. extraStars is passed as the better-look stars.
void ResultScreen::DebugShow(int stars, int extraStars) {
    SetActive(false);
    Show(stars, extraStars);
}

}  // namespace Game::Mobile
