/*
 * The base set-up contacts no platform and simply lets one frame pass.
 */
#include "core/shell/PlatformEventWrapper.h"

#include "engine/routine/Wait.h"

namespace Game {

engine::Routine PlatformEventWrapper::Init() { co_await engine::Wait::NextFrame(); }

}  // namespace Game
