#pragma once

#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector3.h"
#include "engine/render/IRenderBackend.h"

namespace engine {
class PixelBuffer;
}

namespace engine::detail {

/// A view's normalised viewport in pixels of a width x height target, rounded as both back ends draw it (at least
/// one pixel each way; it may reach outside the target).
RectInt ViewportPixels(const Rect& viewport, int width, int height);
/// The part of a pixel rectangle inside a width x height target (empty when none).
RectInt InsideTarget(const RectInt& rect, int width, int height);

/// The world directions through a view's pixels: for a point of the viewport at normalised device coordinates
/// (x, y), right * x + up * y + forward (not normalised). An orthographic view looks along forward everywhere.
struct SkyRays {
    Vector3 right, up, forward;

    static SkyRays Of(const CameraView& view);
    Vector3 Through(float ndcX, float ndcY) const { return right * ndcX + up * ndcY + forward; }
};

/// Draws the view's sky material (which must be set) over the viewport's pixels of target, one direction per pixel
/// centre.
void DrawSky(PixelBuffer& target, const RectInt& viewport, const CameraView& view);
/// Grades the viewport's pixels of target.
void ApplyColorGrading(PixelBuffer& target, const RectInt& viewport, const ColorGrading& grading);

}  // namespace engine::detail
