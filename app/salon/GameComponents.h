#pragma once

namespace engine {
class Engine;
}

namespace salon::app {

/// A start-up step: registers the component types of every game folder with the content loader, through each
/// folder's own registration function. A new game folder whose components content creates by name adds its call
/// here.
void RegisterGameComponents(engine::Engine& engine);

}  // namespace salon::app
