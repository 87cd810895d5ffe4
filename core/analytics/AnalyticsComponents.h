#pragma once

namespace Lumbrix::Analytics {

/// Registers the analytics components that content can carry: the heat map, the prop and grab-point reporters
/// and the kit's initializer.
void RegisterAnalyticsComponents();

}  // namespace Lumbrix::Analytics
