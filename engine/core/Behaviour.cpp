/*
 * Routes enable changes through the world when one exists, otherwise just stores the flag.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/detail/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (detail::World* world = detail::World::Find()) {
        world->SetBehaviourEnabled(this, enabled);
    } else {
        _enabled = enabled;
    }
}

}  // namespace engine
