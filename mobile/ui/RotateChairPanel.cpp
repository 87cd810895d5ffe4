/*
 * Turns the customer's chair from drags on a zone of the HUD and plays the matching press and
 * release animations. OnStarted finds the chair, hooks the pointer events and subscribes to the
 * control state, then applies the current state at once. The pointer handlers ask CanBeActivated
 * at the moment of the event, whereas the joystick is switched only when OnFrame sees that answer
 * differ from the stored one.
 */
#include "mobile/ui/RotateChairPanel.h"

#include "core/session/IRotatablePlatform.h"
#include "core/session/RotatableChair.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/OnScreenJoystickWidget.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "mobile/input/MobileController.h"

namespace Game::Mobile {

bool RotateChairPanel::CanBeActivated() {
    return !MobileController::RotateCameraTutorialActive() && !MobileController::PickToolTutorialActive();
}

void RotateChairPanel::OnStarted() {
    _chair = engine::Object::FindObjectOfType<RotatableChair>();
    if (engine::RectTransform* zone = workZone.Get()) {
        engine::GameObject* go = zone->GetGameObject();
        engine::EventTrigger* trigger = go->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
        // The listeners sit on the zone's object, which may outlive the panel, so they hold a Ref
        // and do nothing once it is gone.
        engine::Ref<RotateChairPanel> self(this);
        trigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::BaseEventData*) {
            if (RotateChairPanel* p = self.Get(); p && CanBeActivated()) p->SetTrigger(ActiveTrigger);
        });
        trigger->AddListener(engine::EventTriggerType::PointerUp, [self](engine::BaseEventData*) {
            if (RotateChairPanel* p = self.Get(); p && CanBeActivated()) p->SetTrigger(IdleTrigger);
        });
        trigger->AddListener(engine::EventTriggerType::Drag, [self](engine::BaseEventData* data) {
            auto* pointer = dynamic_cast<engine::PointerEventData*>(data);
            if (RotateChairPanel* p = self.Get(); p && pointer && CanBeActivated()) p->Turn(pointer->delta.x);
        });
    }
    if (MobileController* controller = MobileController::Instance()) {
        _controller = controller;
        // This callback captures a plain this, unlike the pointer listeners, so the subscription
        // has to be removed in OnDestroyed or a later state change would call into a destroyed
        // panel.
        _subscription =
                controller->OnControlStateChanged().Subscribe([this](ControlState s) { OnControlStateChanged(s); });
    }
    // The subscription covers later changes; the state already in force is applied here, so the
    // panel does not wait for the next change to be shown or hidden correctly.
    OnControlStateChanged(MobileController::CurrentStateOrScene());
    UpdateTutorialState();
}

void RotateChairPanel::OnFrame() {
    // The tutorials raise no change of their own here: the joystick follows them as soon as they change.
    if (CanBeActivated() != _couldBeActivated) UpdateTutorialState();
}

void RotateChairPanel::OnDestroyed() {
    // The controller may be destroyed before the panel; the Ref is then empty and there is nothing
    // to unsubscribe from.
    if (MobileController* controller = _controller.Get())
        controller->OnControlStateChanged().Unsubscribe(_subscription);
}

// Hides the panel's own object. The subscription lasts until OnDestroyed, not until deactivation,
// so the change out of edit mode can still bring the panel back.
void RotateChairPanel::OnControlStateChanged(ControlState state) {
    GetGameObject()->SetActive(state != ControlState::EditMode);
}

void RotateChairPanel::UpdateTutorialState() {
    // Stored even when there is no joystick, so OnFrame does not repeat the update each frame.
    _couldBeActivated = CanBeActivated();
    if (engine::OnScreenJoystickWidget* joystick = floatingJoystick.Get()) joystick->SetEnabled(_couldBeActivated);
}

void RotateChairPanel::SetTrigger(const char* trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

// Passes the sideways movement on unscaled, so the platform decides how far a pixel turns the
// chair. Without a chair or a platform the drag has no effect.
void RotateChairPanel::Turn(float deltaX) {
    RotatableChair* chair = _chair.Get();
    if (IRotatablePlatform* platform = chair ? chair->RotatablePlatform() : nullptr) platform->Rotate(deltaX);
}

}  // namespace Game::Mobile
