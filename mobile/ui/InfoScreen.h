#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Mobile {

/// A short toast: "no advertisement available" or the low-rating answer, popped in and hidden after
/// toastVisibilityTime seconds; a new toast replaces the shown one and restarts the time.
class InfoScreen final : public engine::MonoBehaviour {
public:
    float toastVisibilityTime = 2.0f;
    engine::Ref<engine::Transform> viewRoot;
    engine::Ref<engine::GameObject> noAdsView;
    engine::Ref<engine::GameObject> lowRateView;

    void ShowNoAds() { Show(noAdsView.Get()); }
    void ShowLowRate() { Show(lowRateView.Get()); }
    /// Hides what shows, then shows view in the toast.
    void Show(engine::GameObject* view);
    /// Stops the pending hide and hides the toast and every view.
    void ForceHide();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(InfoScreen, toastVisibilityTime, viewRoot, noAdsView, lowRateView)

private:
    void Initialize();
    engine::Tween _scheduledHide;
    engine::Tween _popIn;
    std::vector<engine::Ref<engine::GameObject>> _allViews;
    bool _initialized = false;
};

}  // namespace Game::Mobile
