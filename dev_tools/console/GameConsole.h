#pragma once

#include <vector>

#include "dev_tools/console/Console.h"

namespace Game {

/// The game's debug console: the console overlay with the game's commands (version, save and load, sound
/// switches, progress and stars, customer pick, achievements, unlock flags) after the built-in ones.
class Console final : public Quendal::Zorvik::Runtime::Console {
public:
    /// The game's fourteen commands, in the order "help" lists them.
    std::vector<Quendal::Zorvik::Core::CommandRegistration> RegistrableCommands() override;

    /// Places the console on an object that survives scene loads, shown, with lines to run once it starts (the
    /// app's --console option).
    static Console* Place(std::vector<std::string> startupLines);
};

}  // namespace Game
