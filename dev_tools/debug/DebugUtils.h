#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace DevTools {

/// Lines for the engine's debug view that last `duration` seconds.
class DebugUtils {
public:
    /// The plane's square at normal x distance.
    static void DrawPlane(const engine::Plane& plane, float size, float duration);
    /// A green square of half-size `size` x |normal| with its two diagonals, and a red ray along the normal.
    static void DrawPlane(engine::Vector3 position, engine::Vector3 normal, float size, float duration);
    /// Four blue lines around the corners, in order.
    static void DrawRect(engine::Vector3 tlc, engine::Vector3 trc, engine::Vector3 brc, engine::Vector3 blc,
                         float duration);
    /// The twelve edges of the box.
    static void DrawBounds(const engine::Bounds& bounds, engine::Color color, float duration);
};

}  // namespace DevTools
