#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// A fired projectile of the sample weapons. A grabbable only tests for it: grabbing a projectile first breaks the
/// fixed joint that holds it in its weapon. The samples' projectile derives from it and owns the content name.
class Projectile : public engine::MonoBehaviour {};

}  // namespace Voq
