/*
 * Casts a ray every late frame and redraws a two-point line and an end marker from the result. The
 * renderer is looked up once at start; it and the marker are both optional, so each use is
 * guarded.
 */
#include "vr_framework/ui/LaserPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

namespace Voq {

void LaserPointer::OnStarted() { line = GetComponent<engine::LineRenderer>(); }

void LaserPointer::OnLateFrame() {
    engine::LineRenderer* l = line.Get();
    engine::Transform* end = LaserEnd.Get();
    auto showEnd = [end](bool show) {
        if (end) end->GetGameObject()->SetActive(show);
    };
    if (!Active) {
        showEnd(false);
        if (l) l->SetEnabled(false);
        return;
    }
    if (l) l->SetEnabled(true);
    engine::Transform* t = GetTransform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(t->Position(), t->Forward(), hit, MaxRange, ValidLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
        if (l) {
            // Must be set again on each hit, since a frame without one switches the renderer to
            // local space. hit.point is a world position, so both points have to be read as world
            // coordinates.
            l->SetUseWorldSpace(true);
            l->SetPositions({t->Position(), hit.point});
        }
        if (end) {
            end->SetPosition(hit.point);
            end->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Forward(), hit.normal));
        }
        showEnd(true);
        return;
    }
    if (l) {
        l->SetUseWorldSpace(false);
        l->SetPositions({t->LocalPosition(), engine::Vector3(0, 0, MaxRange)});
    }
    showEnd(false);
}

}  // namespace Voq
