#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One line of the debug view.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    float expiresAt = 0.0f;  ///< game time (Time::Now) at which it goes; a line of duration 0 lasts one frame
};

/// Lines drawn for developers, each kept for a duration of game time. The lines are collected here for the debug
/// view and for tests; the game's cameras do not draw them. Main thread only.
class DebugLines {
public:
    /// Adds a line from start to end.
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::White(), float duration = 0.0f);
    /// Adds a line from start along direction.
    static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::White(), float duration = 0.0f) {
        DrawLine(start, start + direction, color, duration);
    }
    /// The lines that have not expired yet (expired ones are dropped here).
    static const std::vector<DebugLine>& Active();
    /// Forgets every line.
    static void Clear();
};

}  // namespace engine
