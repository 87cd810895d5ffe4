#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Marks where the standing customer appears (one per main scene).
class StandingCharLocation final : public engine::MonoBehaviour {};

}  // namespace Game
