#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq::Samples {

/// One bullet of a magazine: a magazine-fed gun counts the active Bullets among its children.
class Bullet : public engine::MonoBehaviour {};

}  // namespace Voq::Samples
