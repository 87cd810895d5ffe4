/*
 * Switches a star between its two looks and runs a scale tween on the active one when it turns on.
 * SetActive reads the old flag before changing the looks, because TryToAnimate needs it to tell a
 * fresh activation from a repeated one.
 */
#include "mobile/ui/SessionStarView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"

namespace Game::Mobile::LevelInfo {

void SessionStarView::OnCreated() { SetActive(false); }

bool SessionStarView::IsActive() const {
    const engine::GameObject* active = activeView.Get();
    return active && active->ActiveSelf();
}

void SessionStarView::SetIsActive(bool isActive) {
    if (engine::GameObject* active = activeView.Get()) active->SetActive(isActive);
    if (engine::GameObject* inactive = inactiveView.Get()) inactive->SetActive(!isActive);
}

void SessionStarView::SetActive(bool isActive) {
    const bool wasActive = IsActive();
    SetIsActive(isActive);
    TryToAnimate(isActive, wasActive);
}

void SessionStarView::TryToAnimate(bool isActive, bool wasActive) {
    engine::GameObject* active = activeView.Get();
    if (!active) return;
    engine::Transform* t = active->GetTransform();
    if (!isActive) {
        // The tween has to stop before the scale is reset, or its next update would overwrite the
        // 1.
        _showActiveAction.Kill();
        t->SetLocalScale(engine::Vector3::One());
        return;
    }
    if (wasActive) return;
    _showActiveAction.Kill();
    engine::Ref<engine::Transform> target(t);
    _showActiveAction = engine::Tween::Value(1.0f, 1.5f, 0.5f, [target](float s) {
        if (engine::Transform* tt = target.Get()) tt->SetLocalScale(engine::Vector3(s, s, s));
    });
    // The second yoyo cycle ends at the start value, so the scale returns to 1 without a separate
    // reset.
    _showActiveAction.SetEase(engine::Ease::OutBack).SetCycles(2, engine::CycleMode::Yoyo).SetLink(active);
}

}  // namespace Game::Mobile::LevelInfo
