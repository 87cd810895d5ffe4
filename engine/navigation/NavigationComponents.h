#pragma once

namespace engine {

/// Registers the navigation components (paths) with the component registry.
void RegisterNavigationComponents();

}  // namespace engine
