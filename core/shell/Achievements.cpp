/*
 * Completes the stub achievement back end's set-up after waiting one frame.
 */
#include "core/shell/Achievements.h"

#include "engine/routine/Wait.h"

namespace Game {

engine::Routine AchievementsStubImpl::Init() { co_await engine::Wait::NextFrame(); }

}  // namespace Game
