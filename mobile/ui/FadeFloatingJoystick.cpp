/*
 * Moves an on-screen joystick to the touch and fades it in there. A press sets the group's alpha
 * to 0 and tweens it to 1; a release ends the tween and restores 1 at once. Both handlers run the
 * base widget's handler first and share one tween handle.
 */
#include "mobile/ui/FadeFloatingJoystick.h"

#include "engine/ui/CanvasGroup.h"

namespace Game::Mobile {

FadeFloatingJoystick::FadeFloatingJoystick() {
    // The settings are read, changed in one field and written back, so the rest keep their base
    // values.
    engine::OnScreenJoystickSettings settings = Settings();
    settings.moveToTapPoint = true;
    SetSettings(settings);
}

void FadeFloatingJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    OnScreenJoystickWidget::OnPointerDown(eventData);
    // Ends a fade still running from an earlier press, which would otherwise write the same alpha
    // as the new one.
    _changeOpacityAction.Kill();
    engine::CanvasGroup* group = fadeGroup.Get();
    if (!group) return;
    group->SetAlpha(0.0f);
    engine::Ref<engine::CanvasGroup> target(group);
    _changeOpacityAction = engine::Tween::Value(0.0f, 1.0f, fadeInTime,
                                                [target](float a) {
                                                    if (engine::CanvasGroup* g = target.Get()) g->SetAlpha(a);
                                                })
                                   .SetDelay(fadeInDelay)
                                   .SetEase(fadeInEase)
                                   .SetLink(group);
}

void FadeFloatingJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    OnScreenJoystickWidget::OnPointerUp(eventData);
    _changeOpacityAction.Kill();
    if (engine::CanvasGroup* group = fadeGroup.Get()) group->SetAlpha(1.0f);
}

}  // namespace Game::Mobile
