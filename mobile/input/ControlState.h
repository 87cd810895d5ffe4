#pragma once

#include "engine/content/EnumNames.h"

namespace Game::Mobile {

/// The phone edition's interaction mode, derived from what the player holds: EditMode while a tool is held, else
/// PropsMode while a prop is held, else SceneMode.
enum class ControlState : int { SceneMode = 0, EditMode = 1, PropsMode = 2 };
ENGINE_ENUM_NAMES(ControlState, SceneMode, EditMode, PropsMode)

}  // namespace Game::Mobile
