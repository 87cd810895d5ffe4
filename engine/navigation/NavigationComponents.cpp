/*
 * Adds PathCreator to the component registry under the name "PathCreator".
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/navigation/PathCreator.h"

namespace engine {

void RegisterNavigationComponents() {
    ComponentRegistry::Register<PathCreator>("PathCreator");
}

}  // namespace engine
