#pragma once

namespace Game {

/// Registers the dread tools' component types (effectors, colliders, cutters, the slicer, the grower
/// and the colouring tools).
void RegisterDreadToolComponents();

}  // namespace Game
