/*
 * Forwards the kit's real-time reading to the engine's own clock.
 */
#include "services_kit/base/KitClock.h"

#include "engine/core/Time.h"

namespace Services {

float KitClock::RealtimeSinceStartup() { return engine::Time::RealtimeSinceStartup(); }

}  // namespace Services
