#pragma once

namespace engine {
class Engine;
}

namespace Game {

/// Registers the session's component types (GameManager, tools, chair, hideable items, environments, background
/// sphere) with the content loader: an application start-up step, called by tests too. Safe to call again.
void RegisterSessionComponents(engine::Engine& engine);

}  // namespace Game
