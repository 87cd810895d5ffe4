#pragma once

#include "engine/content/EnumNames.h"

namespace Voq {

/// Which hand a hand-posing component serves.
enum class ControllerHandedness { Left = 0, Right = 1, None = 2 };
ENGINE_ENUM_NAMES(ControllerHandedness, Left, Right, None)

}  // namespace Voq
