/*
 * Computes what a graphic looks like and where a pointer meets it. Both raycasts end in the
 * RectTransform's containment test, and the screen-point one turns into a ray cast once a camera
 * is given. The output point and distance count only when the result is true, since a miss may
 * have written them too.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::OnCreated() { EnsureRectTransform(*GetGameObject()); }

Color Graphic::DrawColor() const {
    Color c(_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a);
    // Group alpha comes last: base 0.8, tint 0.5 and groups 0.5 draw at 0.2.
    c.a *= CanvasGroup::EffectiveAlpha(*GetGameObject());
    return c;
}

RectTransform* Graphic::GetRectTransform() const { return EnsureRectTransform(*GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera, Vector3& worldPoint, float& distance) const {
    const RectTransform* rt = GetRectTransform();
    if (!eventCamera) {
        // Overlay: world x, y are screen pixels; the element's plane is met straight on.
        const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
        const Vector3 local = GetTransform()->InverseTransformPoint(origin);
        // Zeroing local z moves the point into the element's plane, so depth in the overlay does
        // not cause a miss.
        worldPoint = GetTransform()->TransformPoint(Vector3(local.x, local.y, 0.0f));
        distance = 0.0f;
        return rt->ContainsWorldPoint(worldPoint);
    }
    return Raycast(eventCamera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f)), worldPoint, distance);
}

bool Graphic::Raycast(const Ray& ray, Vector3& worldPoint, float& distance) const {
    const RectTransform* rt = GetRectTransform();
    const Plane plane(GetTransform()->Forward(), GetTransform()->Position());
    float enter = 0.0f;
    // A negative enter means the plane lies behind the ray's origin.
    if (!plane.Raycast(ray, enter) || enter < 0.0f) return false;
    worldPoint = ray.GetPoint(enter);
    distance = enter;
    return rt->ContainsWorldPoint(worldPoint);
}

}  // namespace engine
