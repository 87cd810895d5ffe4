/*
 * Polls the game state, the control state and the held tool every frame and turns them into one
 * shown flag. ShouldShow first updates what it remembers of the session and the grab, then decides
 * from it; OnFrame passes a changed answer to SetShown, which switches the content object.
 */
#include "mobile/ui/LevelGuideHintView.h"

#include "core/content/Scenario.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "mobile/input/MobileController.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/ui/PhoneParts.h"
#include "mobile/ui/TutorialController.h"

namespace Game::Mobile {

void LevelGuideHintView::OnStarted() {
    if (engine::GameObject* text = textView.Get()) text->SetActive(true);
    SetShown(ShouldShow());
}

void LevelGuideHintView::OnFrame() {
    const bool show = ShouldShow();
    if (show != _shown) SetShown(show);
}

bool LevelGuideHintView::ShouldShow() {
    const GameManager* manager = GameManager::Instance();
    const bool inSession = manager && manager->CurrentState() == GameManager::State::Session;
    if (inSession && !_inSession) _workedThisSession = false;
    _inSession = inSession;
    const bool holding = MobileController::CurrentStateOrScene() == ControlState::EditMode;
    if (holding && !_holding) _workedSinceGrab = false;
    _holding = holding;
    const ActiveToolController* tools = PhoneParts::ToolController();
    const bool turnedOn = holding && tools && tools->IsTurnedOn();
    // Both flags are updated before the early returns below, so work done while a tutorial hint
    // shows still counts.
    if (turnedOn) _workedSinceGrab = _workedThisSession = true;

    if (!inSession) return false;
    const auto scenario = manager->CurrentScenario();
    if (!scenario || scenario->ScenarioIndex() != targetLevelIndex) return false;
    TutorialController* tutorials = TutorialController::Current();
    if (!tutorials) return false;
    // A tool taken, switched on and then off gives holding true, turnedOn false and
    // _workedSinceGrab true, so PutDown can show. Once it is put down, holding is false and Finish
    // can show, as _workedThisSession is still true.
    if (static_cast<Step>(step) == Step::PutDown)
        return holding && !turnedOn && _workedSinceGrab && !tutorials->ActivateTool().IsActive() &&
               !tutorials->UseEditModeCamera().IsActive() && !tutorials->EditModeZoom().IsActive() &&
               !tutorials->EditModeJobIsDone().IsActive();
    return !holding && _workedThisSession && !tutorials->IsRotateCameraActive() && !tutorials->IsPickToolActive() &&
           !tutorials->GameModeJobIsDone().IsActive();
}

void LevelGuideHintView::SetShown(bool shown) {
    // _applied lets the first call through: _shown starts false, so a first false would otherwise
    // leave the content as the scene had it.
    if (_applied && shown == _shown) return;
    _applied = true;
    _shown = shown;
    if (engine::GameObject* c = content.Get()) c->SetActive(shown);
}

}  // namespace Game::Mobile
