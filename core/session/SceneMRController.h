#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Marks the scene's mixed-reality controller. This edition has no passthrough mode, so it has no behaviour.
class SceneMRController final : public engine::MonoBehaviour {};

}  // namespace Game
