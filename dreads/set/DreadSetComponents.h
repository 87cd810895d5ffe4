#pragma once

namespace Game {

/// Registers the dread character and the preview components.
void RegisterDreadSetComponents();

}  // namespace Game
