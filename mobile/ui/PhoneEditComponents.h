#pragma once

namespace engine {
class Engine;
}

namespace Game::Mobile {

/// Registers the phone HUD's session components (finish button and popup, progress bar, stars counter, undo
/// layer, customer animators, edit-mode controls) with the content loader: an application start-up step, called
/// by tests too. Safe to call again.
void RegisterPhoneEditComponents(engine::Engine& engine);

}  // namespace Game::Mobile
