/*
 * Shows the paint object when the brush turns on and hides it when it turns off, after the
 * inherited trigger work.
 */
#include "mobile/tools/BrushActiveTool.h"

namespace Game::Mobile {

void BrushActiveTool::OnTurnOn() {
    GrabbableActiveTool::OnTurnOn();
    if (engine::GameObject* p = paints.Get()) p->SetActive(true);
}

void BrushActiveTool::OnTurnOff() {
    GrabbableActiveTool::OnTurnOff();
    if (engine::GameObject* p = paints.Get()) p->SetActive(false);
}

}  // namespace Game::Mobile
