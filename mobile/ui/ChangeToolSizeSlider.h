#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace Game::Mobile {

/// The held tool's brush size (0..1), shown while a resizable tool is held; the value carries over between tools.
class ChangeToolSizeSlider : public engine::MonoBehaviour {
public:
    static constexpr float DefaultSliderValue = 0.3f;
    static constexpr float ButtonSliderStep = 0.2f;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> increaseSizeButton;
    engine::Ref<engine::Button> decreaseSizeButton;

    float Value() const;
    void SetValue(float value);
    void SetVisible(bool visible);
    void HandleValueChanged(float value);
    void HandleGrabTool();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(ChangeToolSizeSlider, slider, increaseSizeButton, decreaseSizeButton)

private:
    float _value = DefaultSliderValue;  // kept without a slider
    engine::ScopedSubscription _grab, _release;
    engine::SubscriptionId _changed = 0, _increase = 0, _decrease = 0;
};

}  // namespace Game::Mobile
