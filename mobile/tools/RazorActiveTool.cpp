/*
 * Ties the razor's paint object and shaving sound to the tool being on, after the base class has
 * handled the switch; either reference may be empty.
 */
#include "mobile/tools/RazorActiveTool.h"

#include "mobile/tools/RazorSFX.h"

namespace Game::Mobile {

void RazorActiveTool::OnTurnOn() {
    GrabbableActiveTool::OnTurnOn();
    if (engine::GameObject* p = paints.Get()) p->SetActive(true);
    if (RazorSFX* sfx = shaveSfx.Get()) sfx->Play(true);
}

void RazorActiveTool::OnTurnOff() {
    GrabbableActiveTool::OnTurnOff();
    if (engine::GameObject* p = paints.Get()) p->SetActive(false);
    if (RazorSFX* sfx = shaveSfx.Get()) sfx->Stop(true);
}

}  // namespace Game::Mobile
