#pragma once

namespace Voq {

/// Registers the headset UI, keyboard, physical-control and world-space helper components for content.
void RegisterVrUiComponents();

}  // namespace Voq
