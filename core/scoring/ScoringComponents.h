#pragma once

namespace engine {
class Engine;
}

namespace Game {

/// Registers the paintable surfaces, the tattoo painter, the tattoo score recorder and the target-picture camera
/// components with the content loader
/// (an application start-up step; tests call it too). Safe to call more than once.
void RegisterScoringComponents(engine::Engine& engine);

}  // namespace Game
