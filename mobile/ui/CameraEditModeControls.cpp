/*
 * Turns drags on the work zone into camera rotation along one axis at a time. OnStarted fetches
 * the chair and tool controller through Initialize, then listens on the zone's event trigger. A
 * drag goes to HandleDrag, which passes the larger axis to the tool controller and raises
 * onRotateCamera. The id in _drag lets OnDestroyed take the listener off again.
 */
#include "mobile/ui/CameraEditModeControls.h"

#include <cmath>

#include "core/session/GameManager.h"
#include "core/session/RotatableChair.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/OnScreenJoystickWidget.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/ui/PhoneParts.h"

namespace Game::Mobile {

void CameraEditModeControls::Initialize() {
    // The lookup runs once, so a manager absent at that moment leaves _chair empty afterwards.
    if (_initialized) return;
    _initialized = true;
    GameManager* manager = GameManager::Instance();
    _chair = engine::Ref<RotatableChair>(manager ? manager->Chair() : nullptr);
    _activeToolController = engine::Ref<ActiveToolController>(PhoneParts::ToolController());
}

void CameraEditModeControls::OnStarted() {
    Initialize();
    engine::RectTransform* zone = workZone.Get();
    if (!zone) return;
    engine::GameObject* go = zone->GetGameObject();
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
    engine::Ref<CameraEditModeControls> self(this);
    _drag = trigger->AddListener(engine::EventTriggerType::Drag, [self](engine::BaseEventData* data) {
        // Trigger data arrives as the base type; anything that is not pointer data casts to null
        // and is ignored.
        auto* pointer = dynamic_cast<engine::PointerEventData*>(data);
        if (CameraEditModeControls* controls = self.Get(); controls && pointer) controls->HandleDrag(pointer->delta);
    });
}

void CameraEditModeControls::OnDestroyed() {
    if (engine::RectTransform* zone = workZone.Get())
        if (auto* trigger = zone->GetGameObject()->GetComponent<engine::EventTrigger>())
            trigger->Callback(engine::EventTriggerType::Drag).RemoveListener(_drag);
}

bool CameraEditModeControls::IsWorking() const {
    const engine::OnScreenJoystickWidget* widget = joystick.Get();
    return widget && widget->IsWorking();
}

void CameraEditModeControls::SetActive(bool active) { GetGameObject()->SetActive(active); }

void CameraEditModeControls::HandleDrag(engine::Vector2 delta) {
    // A tie keeps the vertical axis: a diagonal drag only pitches.
    const bool horizontal = std::fabs(delta.x) > std::fabs(delta.y);
    // A delta of (6, -4) becomes (6, 0), and (2, -5) becomes (0, -5).
    const float x = horizontal ? delta.x : 0.0f, y = horizontal ? 0.0f : delta.y;
    if (ActiveToolController* controller = _activeToolController.Get())
        controller->TryToRotateCamera(x, y, _chair.Get());
    // Listeners hear of any non-zero drag, even when there is no tool controller to rotate the
    // camera.
    if ((horizontal ? x : y) != 0.0f) onRotateCamera.Invoke();
}

}  // namespace Game::Mobile
