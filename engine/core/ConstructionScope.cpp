/*
 * Brackets a lifetime with the world's begin and end construction calls, doing nothing when no
 * world exists.
 */
#include "engine/core/ConstructionScope.h"

#include "engine/core/detail/World.h"

namespace engine {

ConstructionScope::ConstructionScope() {
    if (detail::World* world = detail::World::Find()) world->BeginConstruction();
}

ConstructionScope::~ConstructionScope() {
    if (detail::World* world = detail::World::Find()) world->EndConstruction();
}

}  // namespace engine
