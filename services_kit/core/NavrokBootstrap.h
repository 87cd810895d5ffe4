#pragma once

namespace engine {
class Engine;
}

namespace Services {

/// Puts the kit into the application: the desktop stand-ins of the SDKs, the language sources of the
/// localisation, the "Navrok" component type for content, and the kit itself. The first scene normally
/// starts the kit through its initializer; when the first frame has passed without any kit component,
/// the bootstrap creates the kit's object so the game never waits for a kit that nobody started.
class NavrokBootstrap {
public:
    /// A start-up step of the application (before the first scene loads).
    static void Install(engine::Engine& engine);
};

}  // namespace Services
