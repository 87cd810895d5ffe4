/*
 * Turns a 0..1 slider and two step buttons into the size of the held tool. Changes end in
 * HandleValueChanged, which remembers the value and passes it to the tool holder; with a slider
 * they arrive through its change event, without one SetValue makes the call itself. Grabbing a
 * tool decides whether the control is visible, and releasing it hides the control.
 */
#include "mobile/ui/ChangeToolSizeSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/ui/PhoneParts.h"
#include "mobile/ui/SliderStepButton.h"

namespace Game::Mobile {

float ChangeToolSizeSlider::Value() const {
    const engine::Slider* s = slider.Get();
    return s ? s->Value() : _value;
}

void ChangeToolSizeSlider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (engine::Slider* s = slider.Get())
        s->SetValue(value);
    else if (value != _value)
        HandleValueChanged(value);
}

void ChangeToolSizeSlider::OnStarted() {
    engine::Ref<ChangeToolSizeSlider> self(this);
    if (engine::Slider* s = slider.Get())
        _changed = s->OnValueChanged().AddListener([self](float v) {
            if (ChangeToolSizeSlider* c = self.Get()) c->HandleValueChanged(v);
        });
    SetVisible(false);
    // With notification: outside EditMode the holder ignores the size.
    if (engine::Slider* s = slider.Get()) {
        // Set silently and then forwarded by hand, so the default reaches the holder once whether
        // or not the slider already stood there.
        s->SetValueWithoutNotify(DefaultSliderValue);
        HandleValueChanged(DefaultSliderValue);
    } else {
        HandleValueChanged(DefaultSliderValue);
    }
    if (ActiveToolHolder* holder = PhoneParts::ToolHolder()) {
        _grab = holder->OnGrabTool().SubscribeScoped([self] {
            if (ChangeToolSizeSlider* c = self.Get()) c->HandleGrabTool();
        });
        _release = holder->OnReleaseTool().SubscribeScoped([self] {
            if (ChangeToolSizeSlider* c = self.Get()) c->SetVisible(false);
        });
    }
    _increase = BindSliderStepButton(increaseSizeButton, this, ButtonSliderStep);
    _decrease = BindSliderStepButton(decreaseSizeButton, this, -ButtonSliderStep);
}

void ChangeToolSizeSlider::OnDestroyed() {
    // These listeners are held by plain ids and must be removed by hand, unlike the scoped _grab
    // and _release.
    if (engine::Slider* s = slider.Get()) s->OnValueChanged().RemoveListener(_changed);
    UnbindSliderStepButton(increaseSizeButton, _increase);
    UnbindSliderStepButton(decreaseSizeButton, _decrease);
}

void ChangeToolSizeSlider::SetVisible(bool visible) { GetGameObject()->SetActive(visible); }

void ChangeToolSizeSlider::HandleValueChanged(float value) {
    _value = value;
    if (ActiveToolHolder* holder = PhoneParts::ToolHolder()) holder->SetToolSize(value);
}

void ChangeToolSizeSlider::HandleGrabTool() {
    ActiveToolHolder* holder = PhoneParts::ToolHolder();
    MobileActiveTool* tool = holder ? holder->ActiveTool() : nullptr;
    SetVisible(tool && tool->AllowChangeSize());
    // Sent again on each grab, even for a tool that hides the slider, so a value set earlier
    // reaches the tool now in hand.
    if (holder) holder->SetToolSize(Value());
}

}  // namespace Game::Mobile
