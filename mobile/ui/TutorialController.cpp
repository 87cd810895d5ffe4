/*
 * Connects the tutorials to MobileController and brings up their state. OnStarted loads the saved
 * flags before it initialises the tutorials, some of which are handed references to others.
 * Current finds the controller through MobileController, so no second pointer has to be kept in
 * step.
 */
#include "mobile/ui/TutorialController.h"

#include "core/io/Loaders.h"
#include "core/session/GameTool.h"
#include "mobile/input/MobileController.h"

namespace Game::Mobile {

void TutorialController::LoadTutorials() {
    ::IO::Loaders::LoadProgress();
    // Needs the progress loaded just above for the count, and has to come before LoadTutorials,
    // which would otherwise read the file that is to go.
    if (::IO::Loaders::progress->CountCompletedScenarios() == 0) ::IO::Loaders::DeleteTutorials();
    ::IO::Loaders::LoadTutorials();
}

TutorialController* TutorialController::Current() {
    const MobileController* c = MobileController::Instance();
    // The cast gives null for tutorials of another type as well as for none registered.
    return c ? dynamic_cast<TutorialController*>(c->TutorialController()) : nullptr;
}

engine::GameObject* TutorialController::PickToolTarget() const {
    const GameTool* tool = pickTool.TutorialTool();
    return pickTool.IsActive() && pickTool.IsReady() && tool ? tool->GetGameObject() : nullptr;
}

void TutorialController::OnCreated() {
    if (MobileController* c = MobileController::Instance()) c->SetTutorialController(this);
}

void TutorialController::OnStarted() {
    // Registers a second time, which covers a MobileController that did not exist yet in
    // OnCreated.
    if (MobileController* c = MobileController::Instance()) c->SetTutorialController(this);
    LoadTutorials();
    rotateCamera.Init();
    pickTool.Init(rotateCamera);
    activateTool.Init();
    useEditModeCamera.Init(editModeJobIsDone);
    editModeZoom.Init(useEditModeCamera, editModeJobIsDone);
    editModeJobIsDone.Init();
    gameModeJobIsDone.Init();
}

void TutorialController::OnDestroyed() {
    pickTool.StopFocus();
    MobileController* c = MobileController::Instance();
    // Clears the slot only while it still points here, so a controller registered later is not
    // dropped.
    if (c && c->TutorialController() == this) c->SetTutorialController(nullptr);
}

}  // namespace Game::Mobile
