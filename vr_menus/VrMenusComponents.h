#pragma once

namespace Game {

/// Registers the headset menus' component types for content; the app and tests call it once.
void RegisterVrMenusComponents();

}  // namespace Game
