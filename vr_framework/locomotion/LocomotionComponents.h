#pragma once

namespace Voq {

/// Registers the rig's locomotion components and enumerations (rotation, fading, head collision, movement).
/// Called by RegisterVrFrameworkComponents.
void RegisterLocomotionComponents();

}  // namespace Voq
