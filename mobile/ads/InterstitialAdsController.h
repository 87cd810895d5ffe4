#pragma once

#include <functional>

#include "core/utils/Singleton.h"
#include "engine/content/JsonMapper.h"
#include "engine/events/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "mobile/input/ControlState.h"

namespace Game::Mobile {

class WatchAdInTimerView;

/// Decides when interstitials appear during play: on entering or leaving edit mode, after a long stay in edit mode
/// (with a countdown label for the last seconds), after a prop is thrown or worn, and when the reward multiplier is
/// declined; each by its remote switch.
class InterstitialAdsController final : public Quendal::Utils::Singleton<InterstitialAdsController> {
public:
    engine::Ref<WatchAdInTimerView> watchAdInTimerView;  ///< the HUD's countdown label

    void OnControlStateChanged(ControlState newState);
    /// The multiplier's decline: the result interstitial when switched on, then onComplete whatever the outcome.
    void OnSkipExtraStarsBonus(std::function<void()> onComplete);
    /// A prop was thrown or worn.
    void OnDropProp();
    /// Restarts the stay-in-edit-mode countdown (none when its time is 0 or less).
    void TryToStartStuckTimer();
    /// Stops the countdown and hides its label.
    void StopStuckTimer();
    bool StuckTimerRunning() const { return _stuckTimer.IsAlive(); }

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(InterstitialAdsController, watchAdInTimerView)

private:
    bool _isInEditMode = false;
    engine::Tween _stuckTimer;
    engine::SubscriptionId _subscription = 0;
};

}  // namespace Game::Mobile
