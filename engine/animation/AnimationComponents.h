#pragma once

namespace engine {

/// Registers the spring bones and their colliders with the component registry so content can create them by
/// name. Safe to call more than once.
void RegisterAnimationComponents();

}  // namespace engine
