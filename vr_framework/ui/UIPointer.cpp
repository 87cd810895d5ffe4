/*
 * Reads the current hit from the UI module's event data each frame and places a cursor and a line
 * by it. OnCreated makes the cursor and finds the module, OnEnabled offers this transform as the
 * mount for its hand, and OnFrame either draws the pointer or falls back to HidePointer.
 */
#include "vr_framework/ui/UIPointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_framework/ui/VRUISystem.h"

namespace Voq {

void UIPointer::OnCreated() {
    if (engine::GameObject* templ = cursor.Get()) {
        _cursor = engine::Object::Instantiate(templ, GetTransform(), true);
        _cursorInitialLocalScale = GetTransform()->LocalScale();
    }
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    uiSystem = VRUISystem::Instance();
}

void UIPointer::OnEnabled() {
    VRUISystem* ui = uiSystem.Get();
    if (!ui) return;
    if (AutoUpdateUITransforms) {
        if (ControllerSide == ControllerHand::Left)
            ui->LeftPointerTransform = GetTransform();
        else if (ControllerSide == ControllerHand::Right)
            ui->RightPointerTransform = GetTransform();
    }
    // Must follow the assignments above: it reads the hand's pointer transform to mount the ray
    // camera.
    ui->UpdateControllerHand(ControllerSide);
}

void UIPointer::SetLine(float length, bool enabled) {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    // In local space the line starts at this object and runs along its own z axis, so it turns
    // with the controller without new points.
    line->SetUseWorldSpace(false);
    line->SetPositionCount(2);
    line->SetPosition(0, engine::Vector3::Zero());
    line->SetPosition(1, engine::Vector3(0, 0, length));
    line->SetEnabled(enabled);
}

void UIPointer::OnFrame() {
    VRUISystem* ui = uiSystem.Get();
    // Fetched anew each frame because the module owns the event data; without a module it is null
    // and the pointer hides.
    data = ui ? ui->EventData() : nullptr;
    if (!data || !data->pointerCurrentRaycast.IsValid()) {
        HidePointer();
        return;
    }
    const engine::RaycastResult& hit = data->pointerCurrentRaycast;
    const float distance = engine::Vector3::Distance(GetTransform()->Position(), hit.worldPosition);
    if (engine::GameObject* c = _cursor.Get()) {
        PointerEvents* events = hit.gameObject.Get()->GetComponent<PointerEvents>();
        selectedPointerEvents = events;
        // An object with PointerEvents sets its own reach; beyond MaxDistance it counts as no hit.
        if (events && hit.distance > events->MaxDistance) {
            HidePointer();
            return;
        }
        // Without PointerEvents only hits from a canvas raycaster get a cursor, so a plain physics
        // collider hides the pointer.
        if (!events && !dynamic_cast<engine::GraphicRaycaster*>(hit.module.Get())) {
            HidePointer();
            return;
        }
        engine::Transform* ct = c->GetTransform();
        // Pulled back by a hair so that the cursor lies just in front of the surface.
        ct->SetLocalPosition(engine::Vector3(0, 0, distance - 0.0001f));
        ct->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Forward(), hit.worldNormal));
        if (CursorScaling) {
            engine::Camera* main = engine::Camera::Main();
            const float seen =
                    main ? engine::Vector3::Distance(main->GetTransform()->Position(), ct->Position()) : 1.0f;
            // With the default limits, a camera 2 units away gives twice the base scale, and one
            // 0.3 away is held at 0.6.
            ct->SetLocalScale(_cursorInitialLocalScale * std::clamp(seen, CursorMinScale, CursorMaxScale));
        }
        c->SetActive(hit.distance > 0.0f);
    }
    // At the default modifier of 0.8, a hit 2 units away gets a line of 1.6, which ends short of
    // the cursor.
    SetLine(distance * LineDistanceModifier, hit.distance > 0.0f);
}

void UIPointer::HidePointer() {
    if (HidePointerIfNoObjectsFound) {
        if (engine::GameObject* c = _cursor.Get()) c->SetActive(false);
        if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
        return;
    }
    if (engine::GameObject* c = _cursor.Get()) c->SetActive(false);
    SetLine(FixedPointerLength * LineDistanceModifier, true);
}

}  // namespace Voq
