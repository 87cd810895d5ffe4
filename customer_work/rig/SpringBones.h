#pragma once

#include "engine/animation/SpringBoneCollider.h"
#include "engine/animation/SpringBones.h"

namespace Game {

/// The spring-bone component the feeders hand their colliders to and switch on and off: the engine's.
using SpringBones = engine::SpringBones;

}  // namespace Game
