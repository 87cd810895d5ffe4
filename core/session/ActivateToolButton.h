#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Marks the button object of a tool that switches it on; it has no behaviour of its own (the tool reads it).
class ActivateToolButton final : public engine::MonoBehaviour {};

}  // namespace Game
