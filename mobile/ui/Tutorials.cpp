/*
 * Drives the tutorial steps of a phone session: it finds the player's camera, tools and HUD
 * controls, listens to their events and turns them into an active flag, a change event and
 * analytics. The two scene steps start from the game state, and the tool step waits until the
 * camera step switches off. The five saved steps follow the control state and HUD events and are
 * linked through flags in one shared save record, so finishing one can let the next start. A step
 * hears nothing before its Init, and a step passed to another's Init must stay alive while that
 * one listens.
 */
#include "mobile/ui/Tutorials.h"

#include "core/analytics/TutorialAnalyticsApi.h"
#include "core/content/Scenario.h"
#include "core/session/GameManager.h"
#include "core/session/GameTool.h"
#include "core/session/GameTools.h"
#include "core/shell/GlobalManager.h"
#include "customer_work/feedback/OutlineHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/routine/Wait.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/ui/CameraEditModeControls.h"
#include "mobile/ui/EditModeZoomInput.h"
#include "mobile/ui/ExitEditModeButton.h"
#include "mobile/ui/FinishSessionButton.h"
#include "mobile/ui/GameplayUI.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/SessionProgressView.h"
#include "mobile/ui/TargetPicturePanel.h"

namespace Game::Mobile {

using Tutorials = ::IO::Loaders::TutorialsState;
using Lumbrix::Analytics::TutorialAnalyticsApi;

namespace {

// Looked up afresh on each call, so no pointer outlives the player; a missing link in the chain
// gives null, which callers must check.
MobilePlayerCamera* PlayerCamera() {
    const MobileController* c = MobileController::Instance();
    return c && c->Player() ? c->Player()->Cam() : nullptr;
}

ActiveToolController* ToolController() {
    const MobileController* c = MobileController::Instance();
    return c && c->Player() ? c->Player()->GetActiveToolController() : nullptr;
}

GameplayUI* Gameplay() {
    const MobileUI* ui = MobileUI::Instance();
    return ui ? ui->GameplayUi() : nullptr;
}

/// A HUD control the gameplay UI names by its object.
template <class T>
T* HudControl(engine::Ref<engine::GameObject> GameplayUI::*field) {
    GameplayUI* hud = Gameplay();
    engine::GameObject* go = hud ? (hud->*field).Get() : nullptr;
    if (!go) return nullptr;
    // A component on the named object itself wins; its children are searched only when it has
    // none.
    if (T* own = go->GetComponent<T>()) return own;
    return go->GetComponentInChildren<T>(true);
}

SessionProgressView* ProgressView() {
    GameplayUI* hud = Gameplay();
    TargetPicturePanel* panel = hud ? hud->TargetPicturePanelView() : nullptr;
    return panel ? panel->ProgressView() : nullptr;
}

FinishSessionButton* FinishButton() {
    GameplayUI* hud = Gameplay();
    TargetPicturePanel* panel = hud ? hud->TargetPicturePanelView() : nullptr;
    return panel ? panel->finishSessionButton.Get() : nullptr;
}

bool InEditMode() { return MobileController::CurrentStateOrScene() == ControlState::EditMode; }

bool ReadyForFinish() {
    const SessionProgressView* view = ProgressView();
    return view && view->ReadyForFinish();
}

// Without a manager or scenario the result is -1, which can't match the level 1 test of the camera
// step.
int CurrentLevel() {
    const GameManager* manager = GameManager::Instance();
    const auto scenario = manager ? manager->CurrentScenario() : nullptr;
    return scenario ? scenario->ScenarioIndex() : -1;
}

/// Subscribes to the game state through RunWhenReady and applies the current state once.
void WhenGameReady(engine::ScopedSubscription& into, std::function<void(int)> handle) {
    // The callback may run after this function has returned and writes through the captured
    // reference, so the subscription passed in must be a member that still exists then.
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->RunWhenReady([&into, handle = std::move(handle)] {
        GameManager* m = GameManager::Instance();
        if (!m) return;
        into = m->OnGameStateChanged().SubscribeScoped([handle](GameManager::State s) { handle(static_cast<int>(s)); });
        // The event reports only later changes, so a session that is already running is handled by
        // this direct call.
        handle(static_cast<int>(m->CurrentState()));
    });
}

constexpr int kSessionState = static_cast<int>(GameManager::State::Session);

}  // namespace

// --- common core -----------------------------------------------------------------------------------------------

void TutorialBase::SetActive(bool value) {
    // Setting the same value again raises nothing and sends no second start. On a change the flag
    // is stored before the event, so a listener that reads IsActive sees the new value.
    if (value == _isActive) return;
    _isActive = value;
    _onStateChange.Invoke();
    if (value) TutorialAnalyticsApi::TrackStart(_id);
}

void TutorialBase::TrackFinish() const { TutorialAnalyticsApi::TrackFinish(_id); }

void TutorialBase::RemoveListeners() {
    _listeners.clear();
    // The removers are moved to a local list first, so the member is already empty while they run.
    auto authored = std::move(_authored);
    _authored.clear();
    for (auto& remove : authored) remove();
}

bool SavedTutorial::IsCompleted() const { return (*::IO::Loaders::tutorials).*_flag; }

// A completed step gets no listeners, and since only listeners switch these steps on, it stays
// inactive.
void SavedTutorial::Init() {
    if (IsCompleted()) return;
    Subscribe();
}

// The flag is set before the change event because the next step reads it there: completing the
// camera turn raises OnStateChange, and the zoom step's UpdateState must already find
// useEditModeCameraCompleted true. A step completed while inactive raises no change and has no
// start event, yet its finish is still sent.
void SavedTutorial::Complete() {
    (*::IO::Loaders::tutorials).*_flag = true;
    ::IO::Loaders::SaveTutorials();
    // Removed before the switch-off, so no listener of this step can turn it on again afterwards.
    RemoveListeners();
    SetActive(false);
    TrackFinish();
}

// --- camera rotation -------------------------------------------------------------------------------------------

engine::Quaternion RotateCameraTutorial::CameraRotation() {
    const MobilePlayerCamera* cam = PlayerCamera();
    const engine::Camera* camera = cam ? cam->Camera() : nullptr;
    return camera ? camera->GetTransform()->Rotation() : engine::Quaternion::Identity();
}

void RotateCameraTutorial::Init() {
    WhenGameReady(_state, [this](int state) { HandleState(state); });
}

void RotateCameraTutorial::HandleState(int state) {
    if (state != kSessionState || CurrentLevel() != 1) return;
    SetActive(true);
    // The baseline for the first angle; without it the first turn would be measured from an old
    // rotation.
    _lastCameraRotation = CameraRotation();
    MobilePlayerCamera* cam = PlayerCamera();
    if (!cam) return;
    // The accumulated angle survives a new session. If it has already reached the threshold, only
    // the end of a rotation is awaited, and OnTutorialStart is not raised again.
    if (_cameraAccumulatedAngle < minCameraAngleToComplete)
        _rotated = cam->OnRotated().SubscribeScoped([this] { HandleRotated(); });
    _finished = cam->OnRotationFinished().SubscribeScoped([this] { HandleRotationFinished(); });
}

void RotateCameraTutorial::HandleRotated() {
    const engine::Quaternion now = CameraRotation();
    // Adds up the path travelled, not the net turn: 20 degrees right and 20 back count as 40. With
    // steps of 15, 15 and 12 the sum goes 15, 30, 42, and the third raises the event at the
    // default threshold of 40.
    _cameraAccumulatedAngle += engine::Quaternion::Angle(_lastCameraRotation, now);
    _lastCameraRotation = now;
    if (_cameraAccumulatedAngle < minCameraAngleToComplete) return;
    _onTutorialStart.Invoke();
    _rotated.Reset();
}

void RotateCameraTutorial::HandleRotationFinished() {
    // Lifting the finger early loses nothing: 25 degrees in one drag and 15 in the next make 40,
    // which is enough because the comparison is strict.
    if (_cameraAccumulatedAngle < minCameraAngleToComplete) return;
    _rotated.Reset();
    _finished.Reset();
    // The tool step can start inside this call, so its start event goes out before this step's
    // finish.
    SetActive(false);
    TrackFinish();
}

// --- pick the tutorial tool ------------------------------------------------------------------------------------

namespace {
ToolId CurrentTutorialTool() {
    const GameManager* manager = GameManager::Instance();
    const auto scenario = manager ? manager->CurrentScenario() : nullptr;
    return scenario ? scenario->TutorialTool() : ToolId{};
}
}  // namespace

void PickToolTutorial::Init(RotateCameraTutorial& rotateCameraTutorial) {
    _rotateCameraTutorial = &rotateCameraTutorial;
    WhenGameReady(_state, [this](int state) { HandleState(state); });
}

void PickToolTutorial::HandleState(int state) {
    if (state != kSessionState || CurrentTutorialTool().toolType == ToolType::None) return;
    GlobalManager* host = GlobalManager::Instance();
    if (!host) {
        TryToActivateTutorial();
        return;
    }
    // Only one activation may be pending, so a repeated session state replaces the earlier one.
    if (_activation.IsRunning()) host->StopCoroutine(_activation);
    _activation = host->StartCoroutine(EndOfFrameActivation());
}

engine::Routine PickToolTutorial::EndOfFrameActivation() {
    // Both scene steps listen to the same state event. By the end of the frame the camera step has
    // handled it, whichever subscribed first, so its IsActive can be relied on.
    co_await engine::Wait::EndOfFrame();
    TryToActivateTutorial();
}

void PickToolTutorial::TryToActivateTutorial() {
    // While the camera step is active this method subscribes itself to that step's change and
    // returns; the switch-off calls it again, and it then gets past this test.
    if (_rotateCameraTutorial && _rotateCameraTutorial->IsActive()) {
        _waitForCamera = _rotateCameraTutorial->OnStateChange().SubscribeScoped([this] { TryToActivateTutorial(); });
        return;
    }
    _waitForCamera.Reset();
    const ToolId id = CurrentTutorialTool();
    if (id.toolType == ToolType::None) return;
    GameTools* tools = GameTools::Instance();
    GameTool* tool = nullptr;
    // An unknown tool is logged and the step stays inactive, so the player is not asked for
    // something that can't be picked.
    if (!tools || !tools->FindTool(id, tool) || !tool) {
        engine::Log::Error("Cant find tutorial tool '" + id.ToString() + "'");
        return;
    }
    _tutorialTool = engine::Ref<GameTool>(tool);
    SetActive(true);
    _pick = tools->OnPickTool().SubscribeScoped([this](GameTool* picked) { HandlePickedTool(picked); });
    StopFocus();
    if (GlobalManager* host = GlobalManager::Instance()) _focus = host->StartCoroutine(FocusRoutine());
}

engine::Routine PickToolTutorial::FocusRoutine() {
    // A camera turn started during a drag would compete with the player's finger. With the default
    // values the step is ready 1.0 + 0.5 = 1.5 seconds after the drag ends.
    co_await engine::Wait::While([] {
        const MobilePlayerCamera* cam = PlayerCamera();
        return cam && cam->DragActive();
    });
    co_await engine::Wait::Seconds(delayBeforeFocus);
    // Read again after the waits, since the tool may have gone meanwhile; the step then never
    // reports ready from this run.
    GameTool* tool = _tutorialTool.Get();
    if (!tool) co_return;
    OutlineHelper::AddOutline(tool->GetGameObject(), outlineColor);
    if (MobilePlayerCamera* cam = PlayerCamera())
        cam->SmoothLookAt(tool->GetTransform()->Position(), focusTime, focusEase);
    co_await engine::Wait::Seconds(focusTime);
    _isReady = true;
}

void PickToolTutorial::StopFocus() {
    GlobalManager* host = GlobalManager::Instance();
    if (!host) return;
    if (_focus.IsRunning()) host->StopCoroutine(_focus);
    if (_activation.IsRunning()) host->StopCoroutine(_activation);
}

void PickToolTutorial::HandlePickedTool(GameTool* tool) {
    GameTool* target = _tutorialTool.Get();
    // The null test matters when the target itself is gone: two null pointers would otherwise
    // count as a match.
    if (!tool || tool != target) return;
    SetActive(false);
    _pick.Reset();
    OutlineHelper::RemoveOutline(target->GetGameObject(), true);
    TrackFinish();
}

// --- saved edit-mode and job-done tutorials --------------------------------------------------------------------

ActivateToolTutorial::ActivateToolTutorial()
    : SavedTutorial(TutorialId::EditModeActivateTool, &Tutorials::activateToolCompleted) {}

// A tutorial whose control is not on the HUD could never be done: it stays inactive rather than ask for it.

void ActivateToolTutorial::Subscribe() {
    ActiveToolController* tools = ToolController();
    MobileController* c = MobileController::Instance();
    if (!tools || !c) return;
    Keep(c->OnControlStateChanged().SubscribeScoped(
            [this](ControlState state) { SetActive(state == ControlState::EditMode); }));
    // No IsActive test here: turning on a tool proves the player knows how, whether or not the
    // hint was showing.
    Keep(tools->OnTurnOnTool().SubscribeScoped([this] { Complete(); }));
}

UseEditModeCameraTutorial::UseEditModeCameraTutorial()
    : SavedTutorial(TutorialId::EditModeRotateCamera, &Tutorials::useEditModeCameraCompleted) {}

void UseEditModeCameraTutorial::Init(TutorialBase& editModeJobIsDone) {
    // Must be set before the base Init, which calls Subscribe at once, and Subscribe skips the
    // job-done listener when this is null.
    _jobIsDone = &editModeJobIsDone;
    SavedTutorial::Init();
}

void UseEditModeCameraTutorial::Subscribe() {
    auto* controls = HudControl<CameraEditModeControls>(&GameplayUI::cameraEditModeControls);
    MobileController* c = MobileController::Instance();
    if (!controls || !c) return;
    Keep(c->OnControlStateChanged().SubscribeScoped([this](ControlState) { UpdateState(); }));
    if (ActiveToolController* tools = ToolController())
        Keep(tools->OnTurnOffTool().SubscribeScoped([this] { UpdateState(); }));
    // The job-done step takes precedence, so its changes in either direction must re-evaluate this
    // one.
    if (_jobIsDone) Keep(_jobIsDone->OnStateChange().SubscribeScoped([this] { UpdateState(); }));
    KeepSerialized(controls, &CameraEditModeControls::OnRotateCamera, [this] { Complete(); });
}

void UseEditModeCameraTutorial::UpdateState() {
    // The activate-tool flag is set when a tool turns on, which is not an event heard here. The
    // hint therefore appears when that tool turns off, or at the next control state change.
    SetActive(InEditMode() && ::IO::Loaders::tutorials->activateToolCompleted &&
              !(_jobIsDone && _jobIsDone->IsActive()));
}

EditModeZoomTutorial::EditModeZoomTutorial()
    : SavedTutorial(TutorialId::EditModeZoom, &Tutorials::editModeZoomCompleted) {}

void EditModeZoomTutorial::Init(TutorialBase& useEditModeCamera, TutorialBase& editModeJobIsDone) {
    _useCamera = &useEditModeCamera;
    _jobIsDone = &editModeJobIsDone;
    SavedTutorial::Init();
}

void EditModeZoomTutorial::Subscribe() {
    auto* zoom = HudControl<EditModeZoomInput>(&GameplayUI::editModeZoomInput);
    MobileController* c = MobileController::Instance();
    if (!zoom || !c) return;
    Keep(c->OnControlStateChanged().SubscribeScoped([this](ControlState) { UpdateState(); }));
    // If the camera step completes while active, this event starts the zoom step at once. If it
    // completes while inactive there is no event, and the zoom step waits for the next control
    // state change.
    if (_useCamera) Keep(_useCamera->OnStateChange().SubscribeScoped([this] { UpdateState(); }));
    if (_jobIsDone) Keep(_jobIsDone->OnStateChange().SubscribeScoped([this] { UpdateState(); }));
    KeepSerialized(zoom, &EditModeZoomInput::OnZoom, [this] { Complete(); });
}

void EditModeZoomTutorial::UpdateState() {
    // Giving way to the job-done step and coming back counts as a new activation, so a second
    // start event is sent.
    SetActive(InEditMode() && ::IO::Loaders::tutorials->useEditModeCameraCompleted &&
              !(_jobIsDone && _jobIsDone->IsActive()));
}

EditModeJobIsDoneTutorial::EditModeJobIsDoneTutorial()
    : SavedTutorial(TutorialId::EditModeJobIsDone, &Tutorials::editModeJobIsDoneCompleted) {}

void EditModeJobIsDoneTutorial::Subscribe() {
    auto* exit = HudControl<ExitEditModeButton>(&GameplayUI::exitEditModeButton);
    SessionProgressView* view = ProgressView();
    MobileController* c = MobileController::Instance();
    if (!exit || !view || !c) return;
    Keep(c->OnControlStateChanged().SubscribeScoped([this](ControlState) { UpdateState(); }));
    Keep(view->OnReadyForFinish().SubscribeScoped([this] { UpdateState(); }));
    // Readiness can be lost again, and the hint then has to go.
    Keep(view->OnNotReadyForFinish().SubscribeScoped([this] { UpdateState(); }));
    // Leaving edit mode is also an ordinary action, so a click completes the step only while its
    // hint is active. The click must be heard before the control state changes, or UpdateState
    // would already have switched the step off.
    KeepSerialized(exit, &ExitEditModeButton::OnClicked, [this] {
        if (IsActive()) Complete();
    });
}

void EditModeJobIsDoneTutorial::UpdateState() { SetActive(InEditMode() && ReadyForFinish()); }

GameModeJobIsDoneTutorial::GameModeJobIsDoneTutorial()
    : SavedTutorial(TutorialId::GameModeJobIsDone, &Tutorials::gameModeJobIsDoneCompleted) {}

void GameModeJobIsDoneTutorial::Subscribe() {
    FinishSessionButton* finish = FinishButton();
    MobileController* c = MobileController::Instance();
    // The progress view is not listened to but is still required, since without it ReadyForFinish
    // stays false and the step could not start.
    if (!finish || !ProgressView() || !c) return;
    Keep(c->OnControlStateChanged().SubscribeScoped([this](ControlState) { UpdateState(); }));
    KeepSerialized(finish, &FinishSessionButton::OnClicked, [this] {
        if (IsActive()) Complete();
    });
}

// Readiness is read when the control state changes, for example when a tool is put down. The
// opposite edit-mode test keeps this condition and that of the edit-mode job-done step from
// holding together.
void GameModeJobIsDoneTutorial::UpdateState() { SetActive(!InEditMode() && ReadyForFinish()); }

}  // namespace Game::Mobile
