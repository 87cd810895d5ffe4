#pragma once

#include "engine/math/Vector3.h"

namespace Game::Utils {

/// A curve that path tweens move along.
class IPath {
public:
    virtual ~IPath() = default;
    /// Position at normalizedTime in [0, 1].
    virtual engine::Vector3 Lerp(float normalizedTime) const = 0;
};

}  // namespace Game::Utils
