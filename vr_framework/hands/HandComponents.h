#pragma once

namespace Voq {

/// Registers the hand controller, auto poser, hand physics and hand model components for content.
void RegisterHandComponents();

}  // namespace Voq
