#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// The body of the framework's player rig. The grab code only looks it up: grabbables cache it, and grab points
/// find the rig's grabbers among its children.
class VoqPlayerController : public engine::MonoBehaviour {};

}  // namespace Voq
