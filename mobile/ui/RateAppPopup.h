#pragma once

#include <functional>
#include <vector>

#include "core/utils/Singleton.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace Game::Mobile {

/// One star of the rate popup.
class RateButton final : public engine::MonoBehaviour {
public:
    int rate = 1;  ///< 1 to 5
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> animator;  ///< with the trigger "Active"

    int Rate() const { return rate; }
    engine::Button* Button() const { return button.Get(); }
    /// Fires "Active" when filled; nothing otherwise.
    void SetFilled(bool isFilled);
    bool IsFilled() const { return _filled; }

    ENGINE_FIELDS(RateButton, rate, button, animator)

private:
    bool _filled = false;
};

/// The in-game rate question: star buttons, a five-star button and close buttons. Good ratings go on to the store's
/// review flow, low ones get the info screen's low-rate view; a rating marks the app as rated, closing does not.
class RateAppPopup final : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> maxRateButton;
    int minAcceptableRate = 4;
    float delayBeforeHide = 0.2f;

    /// With the in-game popup off in the remote configuration: the store's flow at once, the app rated, onHide.
    void Show(std::function<void()> onHide);
    void Hide();
    void TryToClose();
    void HandleRate(int rate);
    void HandleRate(RateButton& button) { HandleRate(button.Rate()); }
    void SetActive(bool active);
    bool HideScheduled() const { return _hideScheduled; }

    /// The store's review flow through the services kit, hosted by the global manager.
    static void ShowRateUsDialog();
    static void SaveAppRated();

    void OnDestroyed() override { _scheduledHide.Kill(); }

    ENGINE_FIELDS(RateAppPopup, closeButtons, maxRateButton, minAcceptableRate, delayBeforeHide)

private:
    void Init();
    std::vector<engine::Ref<RateButton>> _rateButtons;
    std::function<void()> _onHide;
    engine::Tween _scheduledHide;
    bool _initialized = false;
    bool _hideScheduled = false;
};

/// Decides when the result screen asks for a rating: after the remote first level and then every so many levels,
/// until the app counts as rated.
class RateAppController final : public Quendal::Utils::Singleton<RateAppController> {
public:
    bool AppRated() const;
    /// onComplete runs exactly once: at once, or when the popup closes.
    void TryToShowRateApp(std::function<void()> onComplete);
    void Show(std::function<void()> onComplete);
    /// Whether level (1-based) asks, by the remote first level and repeat.
    static bool ShouldAsk(int level, int firstShowAfterLevel, int repeatShowAfterLevels);
};

}  // namespace Game::Mobile
