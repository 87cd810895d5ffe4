/*
 * Registers the component so that scenes carrying it can load it.
 */
#include "core/utils/TweenInitializer.h"

#include "engine/content/ComponentRegistry.h"

namespace Game::Utils {

ENGINE_REGISTER_COMPONENT(TweenInitializer);

}  // namespace Game::Utils
