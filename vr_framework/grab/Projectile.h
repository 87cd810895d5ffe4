#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// A fired projectile of the sample weapons. A grabbable only tests for it: grabbing a projectile first breaks the
/// fixed joint that holds it in its weapon.
class Projectile : public engine::MonoBehaviour {};

}  // namespace Voq
