#pragma once

#include "engine/core/MonoBehaviour.h"
#include "mobile/input/IPhoneTutorials.h"
#include "mobile/ui/Tutorials.h"

namespace Game::Mobile {

/// Owner of the phone's seven tutorials, reached through MobileController's tutorials. When it first starts it
/// reloads the tutorial flags (forgetting them when no scenario was ever completed, so they run again from the next
/// launch) and initialises each tutorial.
class TutorialController final : public engine::MonoBehaviour, public IPhoneTutorials {
public:
    RotateCameraTutorial rotateCamera;
    PickToolTutorial pickTool;
    ActivateToolTutorial activateTool;
    UseEditModeCameraTutorial useEditModeCamera;
    EditModeZoomTutorial editModeZoom;
    EditModeJobIsDoneTutorial editModeJobIsDone;
    GameModeJobIsDoneTutorial gameModeJobIsDone;

    RotateCameraTutorial& RotateCamera() { return rotateCamera; }
    PickToolTutorial& PickTool() { return pickTool; }
    ActivateToolTutorial& ActivateTool() { return activateTool; }
    UseEditModeCameraTutorial& UseEditModeCamera() { return useEditModeCamera; }
    EditModeZoomTutorial& EditModeZoom() { return editModeZoom; }
    EditModeJobIsDoneTutorial& EditModeJobIsDone() { return editModeJobIsDone; }
    GameModeJobIsDoneTutorial& GameModeJobIsDone() { return gameModeJobIsDone; }

    /// Reloads the progress record; with no completed scenario deletes the tutorials file; then reloads the tutorials
    /// record (a missing file keeps the flags in memory, a rejected one falls back to the defaults).
    static void LoadTutorials();
    /// The scene's controller, through MobileController; null when there is none.
    static TutorialController* Current();

    bool IsRotateCameraActive() const override { return rotateCamera.IsActive(); }
    bool IsPickToolActive() const override { return pickTool.IsActive(); }
    engine::GameObject* PickToolTarget() const override;

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(TutorialController, rotateCamera, pickTool)
};

}  // namespace Game::Mobile
