#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

/// Conversions between screen pixels and UI rectangles.
class RectTransformUtility {
public:
    /// Screen point to the rectangle's local plane (camera null for overlay canvases); false when the ray misses it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Camera* camera,
                                                   Vector2& localPoint);
    /// True when the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, Camera* camera = nullptr);
    /// World point to screen pixels (camera null for overlay canvases).
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
