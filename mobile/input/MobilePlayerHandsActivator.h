#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tween/Tween.h"

namespace Game::Mobile {

class MobilePlayerHands;

/// Hides the hitting hands autoHideTime seconds after they were raised or last hit, and at once when the control
/// state leaves SceneMode.
class MobilePlayerHandsActivator final : public engine::MonoBehaviour {
public:
    engine::Ref<MobilePlayerHands> hands;
    float autoHideTime = 5.0f;  ///< seconds

    /// Whether a hide is pending.
    bool HidePending() const { return _scheduledHide.IsAlive(); }

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(MobilePlayerHandsActivator, hands, autoHideTime)

private:
    void RescheduleHide();

    engine::Tween _scheduledHide;
    engine::ScopedSubscription _controlState;
    engine::SubscriptionId _visibility = 0, _hitInput = 0;
    engine::Ref<MobilePlayerHands> _subscribed;
};

}  // namespace Game::Mobile
