/*
 * Draws planes, rectangles and boxes as coloured lines through DebugLines. The overload for a
 * plane reduces it to a point and a normal and hands both to the other DrawPlane. No state is kept
 * between calls.
 */
#include "dev_tools/debug/DebugUtils.h"

#include "engine/math/Quaternion.h"
#include "engine/render/DebugLines.h"

namespace DevTools {

using engine::DebugLines;
using engine::Vector3;

void DebugUtils::DrawPlane(const engine::Plane& plane, float size, float duration) {
    DrawPlane(plane.normal * plane.distance, plane.normal, size, duration);
}

void DebugUtils::DrawPlane(Vector3 position, Vector3 normal, float size, float duration) {
    const float a = normal.Magnitude();
    const Vector3 unit = normal.Normalized();
    // A normal along forward has a zero cross product with forward, which would give no side
    // direction, so up takes its place.
    const bool alongForward = (unit - Vector3::Forward()).SqrMagnitude() < 9.9999994e-11f;
    const Vector3 side =
            (alongForward ? Vector3::Cross(normal, Vector3::Up()) : Vector3::Cross(normal, Vector3::Forward()))
                    .Normalized();
    // h and g reach from the centre to two neighbouring corners: with normal (0, 2, 0) and size 3
    // both are 6 long.
    const Vector3 h = side * a * size;
    const Vector3 g = engine::Quaternion::AngleAxis(90.0f, normal) * h;
    const engine::Color green(0, 1, 0, 1);
    const Vector3& p = position;
    DebugLines::DrawLine(p + h, p - h, green, duration);
    DebugLines::DrawLine(p + g, p - g, green, duration);
    DebugLines::DrawLine(p + h, p + g, green, duration);
    DebugLines::DrawLine(p + g, p - h, green, duration);
    DebugLines::DrawLine(p - h, p - g, green, duration);
    DebugLines::DrawLine(p - g, p + h, green, duration);
    DebugLines::DrawRay(p, normal, engine::Color(1, 0, 0, 1), duration);
}

void DebugUtils::DrawRect(Vector3 tlc, Vector3 trc, Vector3 brc, Vector3 blc, float duration) {
    const engine::Color blue(0, 0, 1, 1);
    DebugLines::DrawLine(tlc, trc, blue, duration);
    DebugLines::DrawLine(trc, brc, blue, duration);
    DebugLines::DrawLine(brc, blc, blue, duration);
    DebugLines::DrawLine(blc, tlc, blue, duration);
}

void DebugUtils::DrawBounds(const engine::Bounds& bounds, engine::Color color, float duration) {
    const Vector3 lo = bounds.Min(), hi = bounds.Max();
    // Bits 1, 2 and 4 of the index pick the high x, y and z: corner 5 is (hi.x, lo.y, hi.z).
    auto corner = [&](int i) { return Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
    // An edge joins corners that differ in one bit and starts at the one with that bit clear, so
    // it is drawn once: corner 1 goes to 3 and 5.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) DebugLines::DrawLine(corner(i), corner(i | bit), color, duration);
}

}  // namespace DevTools
