/*
 * Counts seconds on the monotonic clock from static initialization, so wall-clock changes do not
 * affect it.
 */
#include "services_kit/core/KitClock.h"

#include <chrono>

namespace Services {
namespace {
const auto kStart = std::chrono::steady_clock::now();
}

float KitClock::RealtimeSinceStartup() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - kStart).count();
}

}  // namespace Services
