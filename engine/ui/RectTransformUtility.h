#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class PointerEventData;
class RectTransform;
struct Ray;

/// Conversions between screen pixels and UI rectangles.
class RectTransformUtility {
public:
    /// Screen point to the rectangle's local plane (camera null for overlay canvases); false when the ray misses it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Camera* camera,
                                                   Vector2& localPoint);
    /// Where a world ray meets the rectangle's plane, in its local space; false when the ray runs along the plane
    /// or the plane is behind it.
    static bool RayToLocalPointInRectangle(const RectTransform& rect, const Ray& ray, Vector2& localPoint);
    /// The pointer's local point in the rectangle: along its world ray when it has one (headset pointers), else
    /// through its screen position seen by camera.
    static bool PointerToLocalPointInRectangle(const RectTransform& rect, const PointerEventData& eventData,
                                               Camera* camera, Vector2& localPoint);
    /// True when the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, Camera* camera = nullptr);
    /// World point to screen pixels (camera null for overlay canvases).
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 worldPoint);
};

}  // namespace engine
