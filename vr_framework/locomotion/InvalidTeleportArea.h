#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// Marks a collider on which no teleport may land.
class InvalidTeleportArea : public engine::MonoBehaviour {};

}  // namespace Voq
