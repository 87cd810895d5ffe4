/*
 * Turns one pointer position or world ray into hit records for the graphics of a single canvas. It
 * first rules out pointers that cannot reach this canvas, then finds how far physics lets the
 * pointer see, and then tests the graphics in draw order. Hits are appended to the caller's list,
 * and their depth tells which is drawn on top.
 */
#include "engine/core/ScratchVector.h"
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->WorldCamera();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Camera* camera = EventCamera();
    const bool rayPointer = eventData.worldRay.has_value();
    // A ray pointer lives in the world: it can only meet canvases that are there too.
    if (rayPointer && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) return;
    // A null camera means overlay to Graphic::Raycast, so going on without one would test this
    // canvas in screen pixels.
    if (!rayPointer && canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay && !camera) return;
    // Infinity means nothing blocks, which is also the case for overlay canvases.
    float blockDistance = Physics::Infinity;
    if (_blockedByPhysics && (camera || rayPointer)) {
        RaycastHit hit;
        const Ray ray = rayPointer ? *eventData.worldRay
                                   : camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0));
        if (Physics::Raycast(ray, hit)) blockDistance = hit.distance;
    }
    // Depth-first order is draw order: later graphics are drawn over earlier ones.
    ScratchVector<Graphic*> graphics;
    GetComponentsInChildren(*graphics);
    int depth = 0;
    for (Graphic* g : *graphics) {
        // Counted before the filters, so skipped graphics leave gaps but a larger depth is still
        // drawn later.
        ++depth;
        // Graphics under a nested canvas are found too, but belong to that canvas.
        if (!g->IsActiveAndEnabled() || !g->RaycastTarget() || g->GetCanvas() != canvas) continue;
        if (!CanvasGroup::AllowsRaycasts(*g->GetGameObject())) continue;
        Vector3 point;
        float distance = 0.0f;
        const bool hit = rayPointer ? g->Raycast(*eventData.worldRay, point, distance)
                                    : g->Raycast(eventData.position, camera, point, distance);
        // Both distances run along the same ray. With physics hit at 4, a graphic at 5 is dropped
        // and one at exactly 4 stays.
        if (!hit || distance > blockDistance) continue;
        RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.module = this;
        r.distance = distance;
        r.sortingOrder = canvas->SortingOrder();
        r.depth = depth;
        r.overlay = !rayPointer && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        r.screenPosition = eventData.position;
        r.worldPosition = point;
        r.worldNormal = -g->GetTransform()->Forward();
        results.push_back(r);
    }
}

}  // namespace engine
