#pragma once

#include "services_kit/analytics/LevelEvents.h"

namespace Lumbrix::Analytics {

/// The kit's level events, as the game's analytics back end sends them.
using LevelProgress = Services::Analytics::Events::LevelProgress;
using LevelStartEvent = Services::Analytics::Events::LevelStartEvent;
using LevelCompleteEvent = Services::Analytics::Events::LevelCompleteEvent;
using LevelFailEvent = Services::Analytics::Events::LevelFailEvent;

}  // namespace Lumbrix::Analytics
