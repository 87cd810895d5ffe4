#pragma once

namespace engine {
class Engine;
}

namespace Game {

/// Registers the customers' component types (the two customer kinds, eyes, rotation, the brief and its frames) with
/// the content loader, and the hair shell shader they draw with: an application start-up step, called by tests too.
void RegisterCustomerComponents(engine::Engine& engine);

}  // namespace Game
