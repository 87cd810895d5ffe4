/*
 * Shows or hides each hint according to the tutorial it belongs to. The base view asks its
 * subclass for that tutorial, subscribes to its state changes and answers each with UpdateState,
 * which decides and calls SetActive. Subclasses replace single steps to add a delay, a level
 * condition, an animation or a placement. The tutorial is fetched through
 * TutorialController::Current at each use, and without a controller UpdateState hides the view.
 */
#include "mobile/ui/TutorialViews.h"

#include "core/content/Scenario.h"
#include "core/session/GameManager.h"
#include "core/session/GameTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/routine/Wait.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/ui/CameraEditModeControls.h"
#include "mobile/ui/CameraEditModeJoystickAnimation.h"
#include "mobile/ui/GameplayUI.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/TutorialController.h"

namespace Game::Mobile {

// --- common pattern --------------------------------------------------------------------------------------------

TutorialBase* TutorialView::CurrentTutorial() const {
    TutorialController* controller = TutorialController::Current();
    return controller ? Tutorial(*controller) : nullptr;
}

bool TutorialView::IsShown() const {
    // Without a content object the view's own object is the one switched; SetActive makes the same
    // choice, so the answer here matches what it changed.
    const engine::GameObject* shown = content.Get() ? content.Get() : GetGameObject();
    return shown->ActiveSelf();
}

void TutorialView::OnStarted() {
    if (TutorialBase* tutorial = CurrentTutorial())
        _stateChange = tutorial->OnStateChange().SubscribeScoped([this] { UpdateState(); });
    // The subclass hook comes before the first UpdateState, so its subscriptions are in place when
    // the view first shows.
    OnViewStarted();
    UpdateState();
}

void TutorialView::UpdateState() {
    const TutorialBase* tutorial = CurrentTutorial();
    SetActive(tutorial && tutorial->IsActive());
}

void TutorialView::SetActive(bool isActive) {
    engine::GameObject* shown = content.Get() ? content.Get() : GetGameObject();
    shown->SetActive(isActive);
}

// --- camera rotation -------------------------------------------------------------------------------------------

TutorialBase* RotateCameraTutorialView::Tutorial(TutorialController& controller) const {
    return &controller.RotateCamera();
}

void RotateCameraTutorialView::OnViewStarted() {
    // Hides the hint on the tutorial's start event without waiting for a state change. A later
    // UpdateState shows it again if the tutorial is still active.
    if (TutorialController* controller = TutorialController::Current())
        _thresholdReached = controller->RotateCamera().OnTutorialStart().SubscribeScoped([this] { SetActive(false); });
}

// --- pick the tutorial tool ------------------------------------------------------------------------------------

TutorialBase* PickToolTutorialView::Tutorial(TutorialController& controller) const { return &controller.PickTool(); }

void PickToolTutorialView::UpdateState() {
    const TutorialBase* tutorial = CurrentTutorial();
    const GameManager* manager = GameManager::Instance();
    const auto scenario = manager ? manager->CurrentScenario() : nullptr;
    // An active tutorial is not enough: with targetLevelIndex 1, a session of scenario 0 keeps the
    // hint hidden. A missing manager or scenario hides it too.
    SetActive(tutorial && tutorial->IsActive() && manager && manager->CurrentState() == GameManager::State::Session &&
              scenario && scenario->ScenarioIndex() == targetLevelIndex);
}

void PickToolTutorialView::SetActive(bool isActive) {
    // A show still waiting is cancelled first, so a hide during the delay wins and a repeated show
    // starts the delay again. With a delay of 2 seconds, shows at 0 and 1 make the hint appear at
    // 3.
    if (_scheduledShow.IsRunning()) StopCoroutine(_scheduledShow);
    if (!isActive) {
        TutorialView::SetActive(false);
        return;
    }
    _scheduledShow = StartCoroutine(ScheduledShow());
}

engine::Routine PickToolTutorialView::ScheduledShow() {
    co_await engine::Wait::Seconds(delayBeforeShow);
    // The base version has to be named here: this class's own SetActive would stop this running
    // routine and schedule another one, and the hint would never appear.
    TutorialView::SetActive(true);
    // Places the hint as soon as it is switched on, without waiting for the next OnLateFrame.
    Align();
}

void PickToolTutorialView::OnLateFrame() {
    // Repeated while the hint is visible, so it follows the tool on screen as the camera or the
    // tool moves.
    if (IsShown()) Align();
}

void PickToolTutorialView::Align() {
    engine::Transform* target = alignWithToolView.Get();
    TutorialController* controller = TutorialController::Current();
    const GameTool* tool = controller ? controller->PickTool().TutorialTool() : nullptr;
    const MobileController* mobile = MobileController::Instance();
    const MobilePlayerCamera* cam = mobile && mobile->Player() ? mobile->Player()->Cam() : nullptr;
    // With one link missing, the target stays where it was last placed.
    if (!target || !tool || !cam || !cam->Camera()) return;
    const engine::Vector3 screen = cam->Camera()->WorldToScreenPoint(tool->GetVisualCenterPos());
    // Only x and y are taken over: a screen point of (300, 500, 4) places the target at (300, 500,
    // 0).
    target->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
}

// --- the edit-mode and job-done hints --------------------------------------------------------------------------

TutorialBase* ActivateToolTutorialView::Tutorial(TutorialController& controller) const {
    return &controller.ActivateTool();
}

TutorialBase* UseEditModeCameraTutorialView::Tutorial(TutorialController& controller) const {
    return &controller.UseEditModeCamera();
}

void UseEditModeCameraTutorialView::SetActive(bool isActive) {
    TutorialView::SetActive(isActive);
    const MobileUI* ui = MobileUI::Instance();
    const GameplayUI* hud = ui ? ui->GameplayUi() : nullptr;
    engine::GameObject* controls = hud ? hud->cameraEditModeControls.Get() : nullptr;
    const CameraEditModeControls* edit =
            controls ? controls->GetComponentInChildren<CameraEditModeControls>(true) : nullptr;
    // The animation belongs to the HUD's edit controls, not to this view, so it is switched
    // separately. The lookups above pass null along, so a missing link skips the animation while
    // the hint itself has already changed.
    if (CameraEditModeJoystickAnimation* animation = edit ? edit->JoystickAnimation() : nullptr)
        animation->SetActive(isActive);
}

TutorialBase* EditModeZoomTutorialView::Tutorial(TutorialController& controller) const {
    return &controller.EditModeZoom();
}

TutorialBase* EditModeJobIsDoneTutorialView::Tutorial(TutorialController& controller) const {
    return &controller.EditModeJobIsDone();
}

TutorialBase* GameModeJobIsDoneTutorialView::Tutorial(TutorialController& controller) const {
    return &controller.GameModeJobIsDone();
}

void GameModeJobIsDoneTutorialView::OnStarted() {
    if (engine::Transform* next = placeNextTo.Get()) {
        GetTransform()->SetParent(next->Parent(), false);
        // Has to follow SetParent, because the index counts among the new parent's children. With
        // the neighbour at index 3 the view asks for index 4.
        GetTransform()->SetSiblingIndex(next->GetSiblingIndex() + 1);
    }
    // The base start comes last, so the hint is already in its place when the first UpdateState
    // may show it.
    TutorialView::OnStarted();
}

}  // namespace Game::Mobile
