#pragma once

namespace engine {

/// Registers the render components (cameras, lights, renderers, particle systems, animators) with the component
/// registry so content can create them by name; safe to call more than once.
void RegisterRenderComponents();

}  // namespace engine
