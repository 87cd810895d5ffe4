/*
 * Shows one view at a time inside a shared root, using two tweens: a scale pop-in and a delayed
 * call that hides everything again. Show passes through ForceHide first, which kills both tweens,
 * so an older toast's timer can't cut a newer one short.
 */
#include "mobile/ui/InfoScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Mobile {

void InfoScreen::OnStarted() {
    Initialize();
    ForceHide();
}

void InfoScreen::OnDestroyed() {
    _scheduledHide.Kill();
    _popIn.Kill();
}

void InfoScreen::Initialize() {
    // Show may come before OnStarted, so either one can fill the list.
    if (_initialized) return;
    _initialized = true;
    _allViews = {noAdsView, lowRateView};
}

void InfoScreen::ForceHide() {
    _scheduledHide.Kill();
    _popIn.Kill();
    if (engine::Transform* root = viewRoot.Get()) root->GetGameObject()->SetActive(false);
    for (auto& view : _allViews)
        if (engine::GameObject* v = view.Get()) v->SetActive(false);
}

void InfoScreen::Show(engine::GameObject* view) {
    Initialize();
    ForceHide();
    if (view) view->SetActive(true);
    engine::Transform* root = viewRoot.Get();
    if (root) {
        root->GetGameObject()->SetActive(true);
        _popIn = engine::TransformTween::Scale(root, engine::Vector3::Zero(), engine::Vector3::One(), 0.15f)
                         .SetEase(engine::Ease::OutBack)
                         .SetLink(root->GetGameObject());
    }
    // The time includes the pop-in: 2.0 seconds leaves about 1.85 at full size.
    _scheduledHide = engine::Tween::DelayedCall(toastVisibilityTime, [this] { ForceHide(); }).SetLink(GetGameObject());
}

}  // namespace Game::Mobile
