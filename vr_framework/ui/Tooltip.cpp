/*
 * Each frame turns the tip to the camera, attaches it to its owner at the offset and shows or
 * hides its first child by distance. References are gathered at start, and a camera missing then
 * is picked up in a later frame.
 */
#include "vr_framework/ui/Tooltip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "vr_framework/ui/LineToTransform.h"

namespace Voq {

void Tooltip::OnStarted() {
    if (engine::Camera* main = engine::Camera::Main()) lookAt = main->GetTransform();
    lineTo = GetComponentInChildren<LineToTransform>();
    if (GetTransform()->ChildCount() > 0) childTransform = GetTransform()->GetChild(0);
    // Handed over only once, so a DrawLineTo set later moves the tip but not the line's end.
    if (DrawLineTo && lineTo) lineTo->ConnectTo = DrawLineTo;
}

void Tooltip::UpdateTooltipPosition() {
    engine::Camera* main = engine::Camera::Main();
    engine::Transform* t = GetTransform();
    if (engine::Transform* eye = lookAt.Get()) {
        t->LookAt(eye->Position());
    } else {
        if (!main) return;
        lookAt = main->GetTransform();
    }
    if (engine::Transform* owner = DrawLineTo.Get()) {
        t->SetParent(owner, true);
        t->SetLocalPosition(TipOffset);
        if (UseWorldYAxis) {
            // Height is left out of the local offset and added in world space, so the owner's
            // scale and tilt do not change it.
            t->SetLocalPosition(engine::Vector3(TipOffset.x, 0.0f, TipOffset.z));
            t->SetPosition(t->Position() + engine::Vector3(0, TipOffset.y, 0));
        }
    }
    if (engine::Transform* tip = childTransform.Get(); tip && main)
        tip->GetGameObject()->SetActive(engine::Vector3::Distance(t->Position(), main->GetTransform()->Position()) <=
                                        MaxViewDistance);
}

}  // namespace Voq
