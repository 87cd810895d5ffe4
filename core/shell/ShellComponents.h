#pragma once

namespace engine {
class Engine;
}

namespace Game {

/// Registers the boot's component types with the content loader (an application start-up step).
void RegisterShellComponents(engine::Engine& engine);

}  // namespace Game
