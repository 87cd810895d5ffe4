#pragma once

namespace engine {

/// Installs the content loader and registers every engine component kind content can name (render, physics,
/// audio, paint, UI, spring bones). The app and tests call it once after creating the engine, before the game folders'
/// own registration functions.
void RegisterWorldComponents();

}  // namespace engine
