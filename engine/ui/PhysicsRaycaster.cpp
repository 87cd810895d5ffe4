/*
 * Casts a ray from the pointer into the physics scene and appends one result per collider hit, in
 * the order the query returns them, leaving results already in the list untouched.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* PhysicsRaycaster::EventCamera() const {
    if (Camera* own = GetComponent<Camera>()) return own;
    return Camera::Main();
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* camera = EventCamera();
    // A pointer that brings its own world ray needs no camera; only a screen position has to be
    // turned into a ray through one.
    if (!camera && !eventData.worldRay) return;
    const Ray ray = eventData.worldRay
                            ? *eventData.worldRay
                            : camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0.0f));
    for (const RaycastHit& hit : Physics::RaycastAll(ray, _maxDistance, _eventMask)) {
        if (!hit.collider) continue;
        RaycastResult r;
        r.gameObject = hit.collider->GetGameObject();
        r.module = this;
        r.distance = hit.distance;
        r.screenPosition = eventData.position;
        r.worldPosition = hit.point;
        r.worldNormal = hit.normal;
        results.push_back(r);
    }
}

}  // namespace engine
