/*
 * One value drives both the camera zoom and the held tool's size, and HandleValueChanged is where
 * both are applied. With a slider, changes reach it through the slider's event; without one,
 * SetValue calls it directly. TryToInit wires the slider, tool holder and step buttons, and
 * OnDestroyed undoes the bindings that are not scoped.
 */
#include "mobile/ui/ZoomSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/ui/PhoneParts.h"
#include "mobile/ui/SliderStepButton.h"

namespace Game::Mobile {

float ZoomSlider::Value() const {
    const engine::Slider* s = slider.Get();
    return s ? s->Value() : _value;
}

void ZoomSlider::SetValue(float value) {
    // Out-of-range input is pinned to the ends, so 1.3 becomes 1.
    value = std::clamp(value, 0.0f, 1.0f);
    if (engine::Slider* s = slider.Get())
        s->SetValue(value);  // notifies through the slider
    else if (value != _value) {
        _value = value;
        HandleValueChanged(value);
    }
}

void ZoomSlider::TryToInit() {
    if (_initialized) return;
    // Set before the wiring, so a second call, such as OnStarted after an explicit one, cannot
    // subscribe twice.
    _initialized = true;
    engine::Ref<ZoomSlider> self(this);
    if (engine::Slider* s = slider.Get())
        _changed = s->OnValueChanged().AddListener([self](float v) {
            if (ZoomSlider* z = self.Get()) z->HandleValueChanged(v);
        });
    SetVisible(false);
    // The silent setter leaves camera and tool untouched by the default, so _value has to be set
    // by hand below.
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(DefaultSliderValue);
    _value = DefaultSliderValue;
    if (ActiveToolHolder* holder = PhoneParts::ToolHolder()) {
        _grab = holder->OnGrabTool().SubscribeScoped([self] {
            ZoomSlider* z = self.Get();
            if (!z) return;
            // This runs on every grab, even when the slider is to stay hidden.
            if (MobilePlayerCamera* camera = PhoneParts::Camera()) camera->SetLastEditModeZoomMultiplier();
            if (z->ShowOnGrabTool()) z->SetVisible(true);
        });
        _release = holder->OnReleaseTool().SubscribeScoped([self] {
            if (ZoomSlider* z = self.Get()) z->SetVisible(false);
        });
    }
    // Zooming in lowers the value: one step of 0.2 down from 0.5 gives 0.3.
    _in = BindSliderStepButton(zoomInButton, this, -ButtonSliderStep);
    _out = BindSliderStepButton(zoomOutButton, this, ButtonSliderStep);
}

void ZoomSlider::OnDestroyed() {
    if (engine::Slider* s = slider.Get()) s->OnValueChanged().RemoveListener(_changed);
    UnbindSliderStepButton(zoomInButton, _in);
    UnbindSliderStepButton(zoomOutButton, _out);
}

void ZoomSlider::SetVisible(bool visible) { GetGameObject()->SetActive(visible); }

void ZoomSlider::HandleValueChanged(float value) {
    // Stored even when a slider exists, so Value() still has the latest number if the slider goes
    // away.
    _value = value;
    if (MobilePlayerCamera* camera = PhoneParts::Camera()) camera->SetZoomMultiplier(value);
    if (ActiveToolHolder* holder = PhoneParts::ToolHolder()) holder->SetToolSizeMultiplier(value);
}

}  // namespace Game::Mobile
