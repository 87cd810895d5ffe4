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

/// The edit-mode zoom value (0..1): the camera's zoom and the held tool's scale follow it. Pinching sets it; the
/// slider itself shows only when asked to on a grab.
class ZoomSlider : public engine::MonoBehaviour {
public:
    static constexpr float DefaultSliderValue = 0.5f;
    static constexpr float ButtonSliderStep = 0.2f;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> zoomInButton;
    engine::Ref<engine::Button> zoomOutButton;

    bool ShowOnGrabTool() const { return _showOnGrabTool; }
    void SetShowOnGrabTool(bool show) { _showOnGrabTool = show; }
    /// The slider's value; setting it notifies (camera and tool follow).
    float Value() const;
    void SetValue(float value);
    /// Once: listens to the slider and the tool holder, hides itself, starts at 0.5.
    void TryToInit();
    void SetVisible(bool visible);
    void HandleValueChanged(float value);

    void OnStarted() override { TryToInit(); }
    void OnDestroyed() override;

    ENGINE_FIELDS(ZoomSlider, slider, zoomInButton, zoomOutButton)

private:
    bool _showOnGrabTool = true;
    bool _initialized = false;
    float _value = DefaultSliderValue;  // kept without a slider
    engine::ScopedSubscription _grab, _release;
    engine::SubscriptionId _changed = 0, _in = 0, _out = 0;
};

}  // namespace Game::Mobile
