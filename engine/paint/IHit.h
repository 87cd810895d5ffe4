#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Receives point hits (brushes, readers). Hit components call every receiver on their own object.
class IHitPoint {
public:
    virtual ~IHitPoint() = default;
    /// A hit at a world position; a preview shows without changing the textures.
    virtual void HandleHitPoint(bool preview, int priority, float pressure, int seed, Vector3 position,
                                Quaternion rotation) = 0;
};

/// Receives line hits: a stroke from position to endPosition.
class IHitLine {
public:
    virtual ~IHitLine() = default;
    /// A hit along a segment; clip limits the stroke to the surface seen first (not used by sphere brushes).
    virtual void HandleHitLine(bool preview, int priority, float pressure, int seed, Vector3 position,
                               Vector3 endPosition, Quaternion rotation, bool clip) = 0;
};

}  // namespace engine
