#pragma once

namespace engine {

/// Registers the painting components (paintables, paintable textures, brushes, hit components) with the
/// component registry so content can create them by name; safe to call more than once.
void RegisterPaintComponents();

}  // namespace engine
