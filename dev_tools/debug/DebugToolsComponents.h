#pragma once

namespace DevTools {

/// Registers the component types of the debug console, the debug overlays and benchmarks and the XR recording
/// support that content creates by name.
void RegisterDebugToolsComponents();

}  // namespace DevTools
