#pragma once

namespace engine {

/// Registers the physics components (bodies, colliders, character controllers, wheels, joints) with the component
/// registry so content can create them by name; their fields go through the setters. Safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace engine
