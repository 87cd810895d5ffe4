#pragma once

#include "engine/content/EnumNames.h"

namespace DevTools::Tuning {

/// Kind of value a tuning entry holds; stored as its int in settings assets.
enum class AutoConfigType : int { Int = 0, Float = 1, Bool = 2, String = 3, Enum = 4 };
ENGINE_ENUM_NAMES(AutoConfigType, Int, Float, Bool, String, Enum)

}  // namespace DevTools::Tuning
