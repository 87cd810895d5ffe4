#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OnScreenJoystickWidget.h"

namespace engine {
class CanvasGroup;
}

namespace Game::Mobile {

/// A floating joystick (its background moves to the touch) that fades in when touched and shows at once when let
/// go.
class FadeFloatingJoystick : public engine::OnScreenJoystickWidget {
public:
    engine::Ref<engine::CanvasGroup> fadeGroup;
    float fadeInDelay = 0.0f;
    float fadeInTime = 0.3f;
    engine::Ease fadeInEase = engine::Ease::InQuad;

    FadeFloatingJoystick();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDestroyed() override { _changeOpacityAction.Kill(); }

    ENGINE_FIELDS(FadeFloatingJoystick, fadeGroup, fadeInDelay, fadeInTime, fadeInEase)

private:
    engine::Tween _changeOpacityAction;
};

}  // namespace Game::Mobile
