/*
 * Drops a press, new or continued, while a player is found holding something; without a player
 * presses pass through.
 */
#include "vr_menus/pointer/VRUISystem.h"

namespace Zib {

bool VRUISystem::PlayerHolds() {
    Game::Player* player = Player.Value();
    return player && player->IsHoldingAnything();
}

void VRUISystem::PressDown() {
    if (!PlayerHolds()) Voq::VRUISystem::PressDown();
}

void VRUISystem::Press() {
    if (!PlayerHolds()) Voq::VRUISystem::Press();
}

}  // namespace Zib
