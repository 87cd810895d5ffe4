#pragma once

namespace Voq {

/// Registers the headset framework's component types and enums for content; the app and tests call it once.
void RegisterVrFrameworkComponents();

}  // namespace Voq
