/*
 * Converts screen points, world rays and pointer events into points in a rectangle's local space,
 * and world points back into screen pixels. A screen point seen by a camera becomes a ray that is
 * met with the rectangle's plane; with no camera, pixels are taken as world x and y. No state is
 * kept, and localPoint is written only when the result is true.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Camera* camera, Vector2& localPoint) {
    if (camera)
        return RayToLocalPointInRectangle(rect, camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f)),
                                          localPoint);
    const Transform* t = rect.GetTransform();
    // Without a camera one pixel equals one world unit; the rectangle's own z is borrowed so that
    // the point has the same depth as its origin.
    const Vector3 local = t->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, t->Position().z));
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RayToLocalPointInRectangle(const RectTransform& rect, const Ray& ray, Vector2& localPoint) {
    const Transform* t = rect.GetTransform();
    const Plane plane(t->Forward(), t->Position());
    float enter = 0.0f;
    // On a miss localPoint keeps its old value, so callers must check the result before reading
    // it.
    if (!plane.Raycast(ray, enter)) return false;
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(enter));
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::PointerToLocalPointInRectangle(const RectTransform& rect, const PointerEventData& eventData,
                                                          Camera* camera, Vector2& localPoint) {
    if (eventData.worldRay) return RayToLocalPointInRectangle(rect, *eventData.worldRay, localPoint);
    return ScreenPointToLocalPointInRectangle(rect, eventData.position, camera, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.GetRect();
    // Both edges count as inside, so a point on a border shared by two rectangles is in both.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

}  // namespace engine
