#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// Marks a finger-tip collider: physical buttons and UI button colliders count it as a pressing finger.
class UITrigger : public engine::MonoBehaviour {};

}  // namespace Voq
