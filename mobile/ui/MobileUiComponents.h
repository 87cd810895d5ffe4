#pragma once

namespace Game::Mobile {

/// Registers the phone screens, HUD parts and advertisement placements with the component registry (the app and the
/// tests call it at start-up).
void RegisterMobileUiComponents();

}  // namespace Game::Mobile
