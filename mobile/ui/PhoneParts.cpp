/*
 * Finds the phone player's parts by walking from the controller singleton to the player and on to
 * the part, with a null check at each step. Nothing is cached, so each call sees the current
 * controller and player.
 */
#include "mobile/ui/PhoneParts.h"

#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"

namespace Game::Mobile {

MobilePlayer* PhoneParts::Player() {
    MobileController* controller = MobileController::Instance();
    // A missing controller ends the walk here, and the getters built on Player() pass that null
    // on.
    return controller ? controller->Player() : nullptr;
}

MobileInputs* PhoneParts::Inputs() {
    MobileController* controller = MobileController::Instance();
    return controller ? controller->Inputs() : nullptr;
}

MobileGrabber* PhoneParts::Grabber() {
    MobilePlayer* player = Player();
    return player ? player->GetMobileGrabber() : nullptr;
}

ActiveToolHolder* PhoneParts::ToolHolder() {
    MobilePlayer* player = Player();
    return player ? player->ToolHolder() : nullptr;
}

ActiveToolController* PhoneParts::ToolController() {
    MobilePlayer* player = Player();
    return player ? player->GetActiveToolController() : nullptr;
}

MobilePlayerCamera* PhoneParts::Camera() {
    MobilePlayer* player = Player();
    return player ? player->Cam() : nullptr;
}

}  // namespace Game::Mobile
