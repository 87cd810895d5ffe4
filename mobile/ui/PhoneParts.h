#pragma once

namespace Game::Mobile {

class ActiveToolController;
class ActiveToolHolder;
class MobileGrabber;
class MobileInputs;
class MobilePlayer;
class MobilePlayerCamera;

/// The phone player's parts as the HUD reaches them through the phone controller; each is null while the scene
/// has no phone controller or the part is missing.
struct PhoneParts {
    static MobilePlayer* Player();
    static MobileInputs* Inputs();
    static MobileGrabber* Grabber();
    static ActiveToolHolder* ToolHolder();
    static ActiveToolController* ToolController();
    static MobilePlayerCamera* Camera();
};

}  // namespace Game::Mobile
