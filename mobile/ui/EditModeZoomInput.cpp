/*
 * Turns pinches and slider moves in EditMode into one zoom value, which lives in the ZoomSlider,
 * and announces changes through onZoom. Pinches must first pass CanPinch, then HandlePinch writes
 * the slider, whose own change event leads to HandleSliderChanged. The event carries no value, so
 * listeners read CurrentZoomValue01.
 */
#include "mobile/ui/EditModeZoomInput.h"

#include <algorithm>

#include "engine/ui/Slider.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobileInputs.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/ui/CameraEditModeControls.h"
#include "mobile/ui/PhoneParts.h"
#include "mobile/ui/ZoomSlider.h"

namespace Game::Mobile {

void EditModeZoomInput::OnStarted() {
    if (ZoomSlider* slider = zoomSlider.Get()) {
        slider->TryToInit();
        slider->SetShowOnGrabTool(showZoomSlider);  // else pinching is the zoom control
        if (engine::Slider* s = slider->slider.Get()) {
            engine::Ref<EditModeZoomInput> self(this);
            _sliderChanged = s->OnValueChanged().AddListener([self](float) {
                if (EditModeZoomInput* z = self.Get()) z->HandleSliderChanged();
            });
        }
    }
    MobileInputs* inputs = PhoneParts::Inputs();
    if (!inputs) return;
    engine::Ref<EditModeZoomInput> self(this);
    _pinchStart = inputs->OnPinchStart().SubscribeScoped([self] {
        if (EditModeZoomInput* z = self.Get()) z->HandlePinchStart();
    });
    _pinch = inputs->OnPinch().SubscribeScoped([self](float dist) {
        if (EditModeZoomInput* z = self.Get()) z->HandlePinch(dist);
    });
}

bool EditModeZoomInput::CanPinch() const {
    if (MobileController::CurrentStateOrScene() != ControlState::EditMode) return false;
    const ActiveToolController* controller = PhoneParts::ToolController();
    if (controller && controller->IsTurnedOn()) return false;
    const CameraEditModeControls* controls = cameraControls.Get();
    // Without assigned controls there is no joystick to wait for, and the pinch is allowed.
    return !(controls && controls->IsWorking());
}

float EditModeZoomInput::CurrentZoomValue01() const {
    const ZoomSlider* slider = zoomSlider.Get();
    // Without a slider nothing stores the zoom, so the middle of the range is reported.
    return slider ? slider->Value() : 0.5f;
}

void EditModeZoomInput::SetCurrentZoomValue01(float value) {
    if (ZoomSlider* slider = zoomSlider.Get()) slider->SetValue(value);
}

void EditModeZoomInput::HandlePinchStart() {
    if (!CanPinch()) return;
    // Holding a finger turns the tool on, so a starting pinch interrupts an activation that is
    // still pending.
    if (ActiveToolController* controller = PhoneParts::ToolController()) controller->InterruptActivation();
}

void EditModeZoomInput::HandlePinch(float dist) {
    if (!CanPinch()) return;
    // Set around the write so that the slider's change event does not raise onZoom as well; the
    // pinch raises it once below, even when the clamped value did not move.
    _pinching = true;
    SetCurrentZoomValue01(std::clamp(CurrentZoomValue01() + zoomSpeed * dist, 0.0f, 1.0f));
    _pinching = false;
    onZoom.Invoke();
}

void EditModeZoomInput::HandleSliderChanged() {
    if (_pinching || MobileController::CurrentStateOrScene() != ControlState::EditMode) return;
    onZoom.Invoke();
}

void EditModeZoomInput::OnDestroyed() {
    // Only the slider listener needs removing by id; the pinch subscriptions are scoped.
    if (ZoomSlider* slider = zoomSlider.Get())
        if (engine::Slider* s = slider->slider.Get()) s->OnValueChanged().RemoveListener(_sliderChanged);
}

}  // namespace Game::Mobile
