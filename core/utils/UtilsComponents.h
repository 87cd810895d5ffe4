#pragma once

namespace Game::Utils {

/// Registers the component types of the utilities that content creates by name.
void RegisterUtilsComponents();

}  // namespace Game::Utils
