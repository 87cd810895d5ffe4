#pragma once

#include "engine/content/EnumNames.h"

namespace Game::Mobile {

/// The kind of hit a phone hand makes.
enum class HitType : int { None = 0, Punch = 1, Slap = 2 };
ENGINE_ENUM_NAMES(HitType, None, Punch, Slap)

}  // namespace Game::Mobile
