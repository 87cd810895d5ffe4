/*
 * Keeps one shared list of debug lines, each stamped with its expiry in game time. Expired lines
 * are removed only when Active is called, and the reference it returns changes with later calls.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<DebugLine>& Lines() {
    static std::vector<DebugLine> lines;
    return lines;
}

}  // namespace

void DebugLines::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    Lines().push_back({start, end, color, Time::Now() + std::max(duration, 0.0f)});
}

const std::vector<DebugLine>& DebugLines::Active() {
    auto& lines = Lines();
    const float now = Time::Now();
    // The strict comparison keeps a zero-duration line while the time still equals its stamp.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [now](const DebugLine& l) { return l.expiresAt < now; }),
                lines.end());
    return lines;
}

void DebugLines::Clear() { Lines().clear(); }

}  // namespace engine
